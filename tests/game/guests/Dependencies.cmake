# The guests' tests stand on the actors' test scenes.
list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/game/actors/ActorBodyTest.cpp)
