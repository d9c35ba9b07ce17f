#include "ads/ad_manager.h"

namespace sidethink {

void AdManager::describe(ClassBuilder<AdManager>& d)
{
    d.operation("loadInter1", &AdManager::loadInter1)
        .operation("loadInter2", &AdManager::loadInter2)
        .operation("loadInter3", &AdManager::loadInter3)
        .operation("loadInter4", &AdManager::loadInter4)
        .operation("loadInter5", &AdManager::loadInter5)
        .operation("loadInter6", &AdManager::loadInter6);
}

}
