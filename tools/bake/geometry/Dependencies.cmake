find_package(meshoptimizer REQUIRED)
list(APPEND PACKAGES freetype2 glu)
list(APPEND LIBRARIES meshoptimizer::meshoptimizer)
