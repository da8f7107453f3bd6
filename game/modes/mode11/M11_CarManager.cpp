/*
 * Redraws a row of icons from the manager's car index, once at start and again on each
 * car-selected event.
 */
#include "game/modes/mode11/M11_CarManager.h"

#include "game/modes/mode11/M11_Manager.h"

void M11_CarManager::OnStart() {
    ShowWaitingCars();
    M11_Manager::AddCarSelected(*this, [this](engine::Transform&) { ShowWaitingCars(); });
}

void M11_CarManager::ShowWaitingCars() {
    // With index 1, icons 0 and 1 go dark and those from 2 on light up.
    for (size_t i = 0; i < carList.size(); ++i)
        if (engine::SceneObject* icon = carList[i].Get()) icon->SetActive(M11_Manager::currentCarIndex < static_cast<int>(i));
}
