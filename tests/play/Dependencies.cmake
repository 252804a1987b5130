list(APPEND PACKAGES cpp-httplib)
