#include "widgets/images.h"

#include "widgets/pixel_art.h"

namespace widgets {
namespace {

// clang-format off

// The common arrow: tip at (0, 0), a white body in a black outline, within columns 0-10.
constexpr std::array<std::string_view, 16> arrow_art = {
    "0...............",
    "00..............",
    "070.............",
    "0770............",
    "07770...........",
    "077770..........",
    "0777770.........",
    "07777770........",
    "077777770.......",
    "0777770000......",
    "0770770.........",
    "070.0770........",
    "00..0770........",
    "0....0770.......",
    ".....0770.......",
    "......00........",
};

// A blue hand in a white outline pointing up, the fingertip at columns 4-5 of row 0 with its
// yellow nail below, three folded fingers to the right, the thumb on the left; within columns 0-14.
constexpr std::array<std::string_view, 16> hand_art = {
    "....77..........",
    "...7667.........",
    "...7667.........",
    "...7117.........",
    "...711777.......",
    "...711711777....",
    "...71171171177..",
    ".77711711711717.",
    "711711111111117.",
    "711171111111117.",
    ".71111111111117.",
    "..7111111111117.",
    "..711111111117..",
    "...71111111117..",
    "....711111117...",
    ".....7777777....",
};

// Bricks of colour 12 on black mortar, each course shifted by half a brick.
constexpr std::array<std::string_view, 8> brick_art = {
    "CCCC0CCC",
    "00000000",
    "0CCCCCCC",
    "0CCCCCCC",
    "0CCCCCCC",
    "00000000",
    "CCCC0CCC",
    "CCCC0CCC",
};

// clang-format on

}  // namespace

constexpr std::array<unsigned char, 164> arrow_pointer = art::pointer_shape<16, 16>(arrow_art);
constexpr std::array<unsigned char, 164> hand_pointer = art::pointer_shape<16, 16>(hand_art);
constexpr std::array<unsigned char, 32> brick_tile = art::tile(brick_art);

}  // namespace widgets
