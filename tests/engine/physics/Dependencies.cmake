list(APPEND PACKAGES bullet)
