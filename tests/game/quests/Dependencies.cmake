# The quests' tests stand on the whole game, as the quests do.
list(APPEND USES game_boss)
