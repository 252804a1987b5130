list(APPEND PACKAGES librsvg-2.0 stb)
