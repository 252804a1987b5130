list(APPEND USES engine_assets)
list(APPEND PACKAGES tinygltf)
