#pragma once
// The description of one toast: its text, how long it rises before fading, where it sits and
// how wide its background is. Every constructor starts from the defaults.

#include <string>
#include <utility>

#include "framework/ui/ToastLength.h"
#include "framework/ui/ToastPos.h"

namespace ZEM {

struct ToastObj {
    std::string text;
    float duration = 2.0f;  ///< seconds of the rising phase
    ToastPos pos = ToastPos::BOTTOM;
    ToastLength length = ToastLength::LENGTH_SHORT;

    ToastObj() = default;
    ToastObj(std::string text_, float duration_, ToastPos pos_, ToastLength length_)
        : text(std::move(text_)), duration(duration_), pos(pos_), length(length_) {}
    ToastObj(std::string text_, ToastPos pos_, ToastLength length_)
        : text(std::move(text_)), pos(pos_), length(length_) {}
    ToastObj(std::string text_, float duration_, ToastLength length_)
        : text(std::move(text_)), duration(duration_), length(length_) {}
    ToastObj(std::string text_, ToastLength length_) : text(std::move(text_)), length(length_) {}
};

}  // namespace ZEM
