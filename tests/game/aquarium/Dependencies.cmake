# The shark's prefab is made of the grab's pickups.
list(APPEND USES game_grab)
