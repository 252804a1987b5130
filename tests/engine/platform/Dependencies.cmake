list(APPEND PACKAGES cpp-httplib sdl2)
