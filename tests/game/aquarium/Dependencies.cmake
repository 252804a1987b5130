# The shark prefab is made of the grab's pickups, and its bite hurts through the fights' player target.
list(APPEND USES game_grab game_guests)
