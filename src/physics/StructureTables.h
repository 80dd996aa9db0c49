#pragma once
// The built-in scattering data and one-dimensional layer structures of the clay minerals whose
// basal structure factor the LpG2 window computes.

#include <array>
#include <cstdint>

namespace dorvane {

constexpr int ScatteringSetCount = 9;
constexpr int ScatteringKindCount = 13;
constexpr int LayerStructureCount = 14;
constexpr int LayerPositionCount = 15;
constexpr int MineralItemCount = 10;

// f(u) = c0 + c1·u + c2·u² + c3·u³ + c4·u⁴ with u = 1 / (2q² + 1); f(0) is the electron count.
struct TScatteringCoefficients {
    std::array<float, 5> C;
};
extern const std::array<TScatteringCoefficients, ScatteringSetCount> ScatteringCoefficients;

// The kind byte of a layer position; 0 only in empty slots.
enum TScatteringKind : uint8_t {
    kNone = 0,
    kO0 = 1, // oxygen without temperature factor
    kO = 2,  // framework oxygen
    kH = 3,
    kSi = 4,
    kM = 5, // octahedral Al or Mg
    kFe = 6,
    kK = 7,
    kNa = 8, // exchangeable cation
    kC = 9,
    kOH = 10,
    kH2O = 11,
    kH2OInterlayer = 12, // interlayer water, B = 11
    kGly = 13,           // half an ethylene-glycol molecule
};

struct TScatterer {
    uint8_t Kind = kNone;
    double Occupancy = 0.0; // scatterers per unit cell of the repeat; 0 contributes nothing
};

// What a plane of a layer is, from the bottom of the table's layer up. Stacks of sheets with
// whole interlayers between them take a sheet between two kinds from the lower half of the one
// below and the upper half of the one above, so every plane is assigned here, once, rather than
// by comparing its height with the layer's middle.
enum class TLayerPart : uint8_t {
    InterlayerBelow, // the interlayer under the sheet (half of one in the table's layer)
    LowerSheet,
    CentralPlane, // a 2:1 sheet's octahedral plane; the 1:1 layers have none
    UpperSheet,
    InterlayerAbove,
};

struct TLayerPosition {
    float Z = 0.0f; // height along the layer normal, Å
    std::array<TScatterer, 2> Slots{};
    TLayerPart Part = TLayerPart::InterlayerBelow;
};

struct TLayerStructure {
    std::array<TLayerPosition, LayerPositionCount> Positions{};
};

extern const std::array<TLayerStructure, LayerStructureCount> BuiltInLayerStructures;

// One item of the "Mineral" radio group.
struct TMineralItem {
    const char* Caption;
    double D001;            // Å
    int DiStructure;        // structure used with "di-"
    int TriStructure;       // structure used with "tri-", -1 when the sheet is fixed
    int FixedOctSheet;      // the "Oct. sheet" item forced on the group (0 di-, 1 tri-), -1 free
    int OctahedralPosition; // 1-based position whose Fe slot "Fe (oct. 2:1)" sets, 0 none
};
extern const std::array<TMineralItem, MineralItemCount> MineralItems;

constexpr int MineralIllite = 4;
constexpr int MineralOneWaterSmectite = 6;
constexpr int MineralTwoWaterSmectite = 7;
constexpr int MineralGlySmectite = 8;
constexpr int MineralChlorite = 9;
constexpr int IlliteStructure = 4;

} // namespace dorvane
