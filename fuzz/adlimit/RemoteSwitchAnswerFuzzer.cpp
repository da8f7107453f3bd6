// The remote-switch answer is outside input: any bytes a server (or whoever answers in its
// place) sends. Parsing must never crash or read out of bounds, and what it reports must be
// what the text says: a digit 0..9 that follows its marker in the chosen segment.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "framework/adlimit/RemoteSwitchAnswer.h"
#include "framework/adlimit/RemoteSwitches.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using ZEM::AdFrame::RemoteSwitchAnswer;
    const RemoteSwitchAnswer a = RemoteSwitchAnswer::Parse(text);

    Check(a.segmentCount >= 1);
    Check(a.segmentFound == (a.segment >= 0 && static_cast<size_t>(a.segment) < a.segmentCount));
    if (!a.segmentFound) Check(!a.GG && !a.GD);
    for (const auto& [digit, marker] : {std::pair{a.GG, "GG"}, std::pair{a.GD, "GD"}}) {
        if (!digit) continue;
        Check(*digit >= 0 && *digit <= 9);
        Check(text.find(std::string(marker) + static_cast<char>('0' + *digit)) != std::string_view::npos);
    }

    // The policies' write of the answer: only the switch of its own index, only digits.
    ZEM::AdFrame::SwitchListState list;
    list.getGGTypes.assign(2, 0);
    ZEM::AdFrame::ServerAnswer answer{true, std::string(text), {}};
    ZEM::AdFrame::RemoteSwitches::Receive(list, 1, answer, {});
    Check(list.getGGTypes.size() == 2 && list.getGGTypes[0] == 0);
    Check(list.getGGTypes[1] == a.GG.value_or(0) && list.GD == a.GD.value_or(0));
    ZEM::AdFrame::StoreSwitchState store;
    ZEM::AdFrame::RemoteSwitches::Receive(store, answer);
    Check(store.getGGType == a.GG.value_or(0) && store.GD == a.GD.value_or(0));
    return 0;
}
