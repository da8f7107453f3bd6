/*
 * Passes stunt texts on to the single entry and queues released entries at the back.
 */
#include "game/stage/widgets/StuntWnd.h"

#include "game/stage/widgets/StuntData.h"

void StuntWnd::SetStunt(const std::string& _name, const std::string& _time) {
    if (stuntData) stuntData->OnInit(_name, _time);
}

void StuntWnd::ReleaseStuntFloatData(StuntData& _data) { stuntDataQueue.emplace_back(&_data); }
