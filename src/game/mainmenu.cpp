#include "game/mainmenu.h"

void mainmenu::awake() {
    _instance = this;
    environmentNumber = 0;
}
