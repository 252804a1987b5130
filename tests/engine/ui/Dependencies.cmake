list(APPEND PACKAGES sdl2)
list(APPEND USES engine_animation)
