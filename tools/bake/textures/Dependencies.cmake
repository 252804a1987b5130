list(APPEND PACKAGES freetype2 librsvg-2.0 stb)
