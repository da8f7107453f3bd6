#pragma once
// How a conditional configuration field compares its controlling field with a value.

#include <cstdint>

namespace ZEM {

enum class CompareType : int32_t {
    Equal = 0,
    NonEqual = 1,
    Less = 2,
    LessEqual = 3,
    More = 4,
    MoreEqual = 5,
};

}  // namespace ZEM
