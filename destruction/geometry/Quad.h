#pragma once
// Two triangle rows t1 and t2 of a triangulation that share an edge, as the constrained
// triangulator sees them while it swaps diagonals.
//
// q1 -> q2 is the shared edge in t1's winding (q2 -> q1 in t2's); q3 is t2's far vertex and q4
// t1's, so the outline runs q1, q3, q2, q4 and the other diagonal is q3 - q4. t1L and t1R are
// t1's neighbours across q4-q1 and q2-q4, t2L and t2R t2's across q1-q3 and q3-q2 (-1: none).

#include <cstdint>
#include <string>

struct Quad {
    int32_t q1 = 0;
    int32_t q2 = 0;
    int32_t q3 = 0;
    int32_t q4 = 0;
    int32_t t1 = 0;
    int32_t t2 = 0;
    int32_t t1L = 0;
    int32_t t1R = 0;
    int32_t t2L = 0;
    int32_t t2R = 0;

    bool operator==(const Quad&) const = default;

    /// "T{t1}/T{t2} (V{q1},V{q2},V{q3},V{q4})".
    std::string ToString() const;
};
