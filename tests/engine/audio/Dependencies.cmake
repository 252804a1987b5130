list(APPEND PACKAGES sndfile)
