# The one guest prefab carries the guests' own states too, such as the fight, and the bowling lane's slide.
list(APPEND USES game_guests game_minigames)
