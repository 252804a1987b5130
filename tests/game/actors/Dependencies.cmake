# The one guest prefab carries the guests' own states too, such as the fight, the bowling lane's slide and the
# shark's teeth.
list(APPEND USES game_guests game_minigames game_aquarium)
