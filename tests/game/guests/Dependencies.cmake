# The guests' tests stand on the actors' test scenes. The guest prefab carries the bowling lane's slide and the
# shark's teeth.
list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/game/actors/ActorBodyTest.cpp)
list(APPEND USES game_minigames game_aquarium)
