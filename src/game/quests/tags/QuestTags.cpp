#include "game/quests/tags/QuestTags.h"
