# The one guest prefab carries the guests' own states too, such as the fight.
list(APPEND USES game_guests)
