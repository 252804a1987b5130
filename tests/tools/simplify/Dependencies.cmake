list(APPEND USES tools_simplify)
list(APPEND PACKAGES tinygltf)
