list(APPEND PACKAGES epoxy)
