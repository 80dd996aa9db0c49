/*
 * Holds the constant data behind the structure factor, linked by indices rather than by names. A
 * mineral item names one or two rows of BuiltInLayerStructures, and each slot there names a
 * scattering kind, which ScatteringAmplitudes turns into an amplitude using fixed rows of
 * ScatteringCoefficients. The order of all three tables is therefore part of their meaning: moving
 * a coefficient row requires the set numbers in ScatteringAmplitudes to change, and moving a
 * structure requires the item table and IlliteStructure to change. Heights are in Å and
 * occupancies are counts, which PlaneAmplitude multiplies by the amplitudes.
 */
#include "physics/StructureTables.h"

namespace dorvane {

namespace {
// Marks the planes under the sheet, which only structures 4 to 13 have; the first four list bare
// sheets. It is also the default of TLayerPosition::Part, so the unused tail of each 15-place
// table carries this part as well: talc lists 7 planes and leaves 8 such entries at height 0.
// Their occupancies are 0, so PlaneAmplitude gives 0 and StructureFactorSquared skips them.
constexpr TLayerPart Below = TLayerPart::InterlayerBelow;
// In the 2:1 layers this covers the three planes under the octahedral one: oxygen, silicon, then
// oxygen with hydroxyl. In the 1:1 layers it stops after silicon, and the oxygen and hydroxyl
// plane that follows already belongs to the upper part, as at 5.11 Å in serpentine.
constexpr TLayerPart Lower = TLayerPart::LowerSheet;
// Each of structures 2 to 13 has exactly one such plane. Its first slot holds 4 kM in the di-
// forms and 6 in the tri- forms, talc and Mg-vermiculite included. Its second slot is kFe with
// occupancy 0, which adds nothing until an iron content is put there, so the slot has to stay in
// place even though it looks empty.
constexpr TLayerPart Central = TLayerPart::CentralPlane;
constexpr TLayerPart Upper = TLayerPart::UpperSheet;
// Mirrors the planes marked Below: in the 2-water smectites 1.2 + 13.8 = 15.0, twice the central
// height of 7.5. Each side carries half of the interlayer, so a whole one is the Above planes of
// one layer together with the Below planes of the next: in chlorite 3 + 3 = 6 kM, in illite 0.89 +
// 0.89 = 1.78 kK. Doubling the occupancy on one side only would count part of it twice.
constexpr TLayerPart Above = TLayerPart::InterlayerAbove;
} // namespace

// Fit coefficients c0..c4 of the nine scatterers H, C, O, O (framework), Na+, Al/Mg, Si, K+, Fe.
const std::array<TScatteringCoefficients, ScatteringSetCount> ScatteringCoefficients = {{
    {{0.0019f, -0.0321f, 0.6853f, -0.0402f, 0.3855f}},
    {{0.9155f, 3.5601f, -7.4819f, 12.314f, -3.3153f}},
    {{1.3641f, -0.6136f, 13.0097f, -7.9226f, 2.1625f}},
    {{1.4415f, -1.3709f, 15.7765f, -13.7247f, 6.8675f}},
    {{0.3425f, 11.2534f, 5.7734f, -12.9302f, 5.5675f}},
    {{-0.5238f, 27.5813f, -32.9244f, 18.9622f, -1.5941f}},
    {{-0.3639f, 31.7591f, -46.1761f, 33.3949f, -6.6261f}},
    {{4.0544f, 15.0697f, -21.1472f, 36.3321f, -16.3314f}},
    {{4.2882f, 17.1713f, 22.5941f, -33.2686f, 13.2267f}},
}};

// Positions as {z in Å, {{kind, occupancy}, {kind, occupancy}}, part}; unlisted positions are
// empty. A 2:1 layer's central plane is its octahedral one; the 1:1 layers have none.
const std::array<TLayerStructure, LayerStructureCount> BuiltInLayerStructures = {{
    // 0 kaolinite
    {{{
        {2.791f, {{{kO, 1.0}, {kNone, 0.0}}}, Lower},
        {2.934f, {{{kO, 1.0}, {kNone, 0.0}}}, Lower},
        {2.941f, {{{kO, 1.0}, {kNone, 0.0}}}, Lower},
        {3.427f, {{{kSi, 1.0}, {kNone, 0.0}}}, Lower},
        {3.442f, {{{kSi, 1.0}, {kNone, 0.0}}}, Lower},
        {5.065f, {{{kO, 1.0}, {kNone, 0.0}}}, Upper},
        {5.079f, {{{kO, 1.0}, {kOH, 1.0}}}, Upper},
        {6.173f, {{{kM, 1.0}, {kNone, 0.0}}}, Upper},
        {6.187f, {{{kM, 1.0}, {kNone, 0.0}}}, Upper},
        {7.102f, {{{kOH, 2.0}, {kNone, 0.0}}}, Upper},
        {7.16f, {{{kOH, 1.0}, {kNone, 0.0}}}, Upper},
    }}},
    // 1 serpentine
    {{{
        {2.84f, {{{kO, 4.0}, {kNone, 0.0}}}, Lower},
        {3.42f, {{{kSi, 2.0}, {kNone, 0.0}}}, Lower},
        {5.11f, {{{kO, 2.0}, {kOH, 1.0}}}, Upper},
        {6.15f, {{{kFe, 2.0}, {kM, 1.0}}}, Upper},
        {7.16f, {{{kOH, 3.0}, {kNone, 0.0}}}, Upper},
    }}},
    // 2 pyrophyllite
    {{{
        {1.28f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {1.86f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {3.515f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {4.58f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {5.645f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {7.3f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {7.88f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
    }}},
    // 3 talc
    {{{
        {1.38f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {1.9f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {3.59f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {4.65f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {5.71f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {7.4f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {7.92f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
    }}},
    // 4 illite
    {{{
        {0.0f, {{{kK, 0.89}, {kNone, 0.0}}}, Below},
        {1.7f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {2.28f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {3.935f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {5.0f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {6.065f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {7.72f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {8.3f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {10.0f, {{{kK, 0.89}, {kNone, 0.0}}}, Above},
    }}},
    // 5 Mg-vermiculite
    {{{
        {0.0f, {{{kM, 0.32}, {kNone, 0.0}}}, Below},
        {1.06f, {{{kH2O, 2.16}, {kNone, 0.0}}}, Below},
        {3.89f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {4.41f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {6.1f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {7.16f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {8.22f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {9.91f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {10.43f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {13.26f, {{{kH2O, 2.16}, {kNone, 0.0}}}, Above},
        {14.32f, {{{kM, 0.32}, {kNone, 0.0}}}, Above},
    }}},
    // 6 1-water smectite, di-
    {{{
        {0.0f, {{{kNa, 0.6}, {kH2O, 2.0}}}, Below},
        {2.93f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {3.5f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {5.14f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {6.2f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {7.26f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {8.9f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {9.47f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {12.4f, {{{kNa, 0.6}, {kH2O, 2.0}}}, Above},
    }}},
    // 7 1-water smectite, tri-
    {{{
        {0.0f, {{{kNa, 0.6}, {kH2O, 2.0}}}, Below},
        {2.93f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {3.45f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {5.14f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {6.2f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {7.26f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {8.95f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {9.47f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {12.4f, {{{kNa, 0.6}, {kH2O, 2.0}}}, Above},
    }}},
    // 8 2-water smectite, di-
    {{{
        {0.0f, {{{kNa, 0.6}, {kNone, 0.0}}}, Below},
        {0.35f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Below},
        {1.06f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Below},
        {1.2f, {{{kH2OInterlayer, 1.4}, {kNone, 0.0}}}, Below},
        {4.23f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {4.8f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {6.44f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {7.5f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {8.56f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {10.2f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {10.77f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {13.8f, {{{kH2OInterlayer, 1.4}, {kNone, 0.0}}}, Above},
        {13.94f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Above},
        {14.65f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Above},
        {15.0f, {{{kNa, 0.6}, {kNone, 0.0}}}, Above},
    }}},
    // 9 2-water smectite, tri-
    {{{
        {0.0f, {{{kNa, 0.6}, {kNone, 0.0}}}, Below},
        {0.35f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Below},
        {1.06f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Below},
        {1.2f, {{{kH2OInterlayer, 1.4}, {kNone, 0.0}}}, Below},
        {4.23f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {4.75f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {6.44f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {7.5f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {8.56f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {10.25f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {10.77f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {13.8f, {{{kH2OInterlayer, 1.4}, {kNone, 0.0}}}, Above},
        {13.94f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Above},
        {14.65f, {{{kH2O, 0.69}, {kNone, 0.0}}}, Above},
        {15.0f, {{{kNa, 0.6}, {kNone, 0.0}}}, Above},
    }}},
    // 10 glycol smectite, di-
    {{{
        {0.51f, {{{kH2O, 1.2}, {kNone, 0.0}}}, Below},
        {1.38f, {{{kGly, 1.7}, {kNone, 0.0}}}, Below},
        {2.33f, {{{kGly, 1.7}, {kNone, 0.0}}}, Below},
        {5.18f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {5.75f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {7.39f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {8.45f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {9.51f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {11.15f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {11.72f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {14.57f, {{{kGly, 1.7}, {kNone, 0.0}}}, Above},
        {15.52f, {{{kGly, 1.7}, {kNone, 0.0}}}, Above},
        {16.39f, {{{kH2O, 1.2}, {kNone, 0.0}}}, Above},
    }}},
    // 11 glycol smectite, tri-
    {{{
        {0.51f, {{{kH2O, 1.2}, {kNone, 0.0}}}, Below},
        {1.38f, {{{kGly, 1.7}, {kNone, 0.0}}}, Below},
        {2.33f, {{{kGly, 1.7}, {kNone, 0.0}}}, Below},
        {5.18f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {5.7f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {7.39f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {8.45f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {9.51f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {11.2f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {11.72f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {14.57f, {{{kGly, 1.7}, {kNone, 0.0}}}, Above},
        {15.52f, {{{kGly, 1.7}, {kNone, 0.0}}}, Above},
        {16.39f, {{{kH2O, 1.2}, {kNone, 0.0}}}, Above},
    }}},
    // 12 chlorite, di-
    {{{
        {0.0f, {{{kM, 3.0}, {kFe, 0.0}}}, Below},
        {1.02f, {{{kOH, 6.0}, {kNone, 0.0}}}, Below},
        {3.83f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {4.4f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {6.04f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {7.1f, {{{kM, 4.0}, {kFe, 0.0}}}, Central},
        {8.16f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {9.8f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {10.37f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {13.18f, {{{kOH, 6.0}, {kNone, 0.0}}}, Above},
        {14.2f, {{{kM, 3.0}, {kFe, 0.0}}}, Above},
    }}},
    // 13 chlorite, tri-
    {{{
        {0.0f, {{{kM, 3.0}, {kFe, 0.0}}}, Below},
        {1.02f, {{{kOH, 6.0}, {kNone, 0.0}}}, Below},
        {3.83f, {{{kO, 6.0}, {kNone, 0.0}}}, Lower},
        {4.35f, {{{kSi, 4.0}, {kNone, 0.0}}}, Lower},
        {6.04f, {{{kO, 4.0}, {kOH, 2.0}}}, Lower},
        {7.1f, {{{kM, 6.0}, {kFe, 0.0}}}, Central},
        {8.16f, {{{kO, 4.0}, {kOH, 2.0}}}, Upper},
        {9.85f, {{{kSi, 4.0}, {kNone, 0.0}}}, Upper},
        {10.37f, {{{kO, 6.0}, {kNone, 0.0}}}, Upper},
        {13.18f, {{{kOH, 6.0}, {kNone, 0.0}}}, Above},
        {14.2f, {{{kM, 3.0}, {kFe, 0.0}}}, Above},
    }}},
}};

// The row order must match the Mineral... constants, for example MineralChlorite = 9 for the last
// row. An item has either a fixed sheet and TriStructure -1, or a free sheet and two structures,
// so -1 must be ruled out before it is used as an index. With a fixed sheet DiStructure holds the
// only structure, even for tri- minerals such as talc. OctahedralPosition counts from 1: illite's
// 5 is Positions[4], the plane at 5.0 Å. One number serves both structures of a free item because
// they list their planes in the same order.
const std::array<TMineralItem, MineralItemCount> MineralItems = {{
    {"kaolinite", 7.16, 0, -1, 0, 0},
    {"serpentine", 7.16, 1, -1, 1, 0},
    {"pyrophyllite", 10.0, 2, -1, 0, 0},
    {"talc", 10.0, 3, -1, 1, 0},
    {"illite", 10.0, 4, -1, 0, 5},
    {"Mg-vermiculate", 14.0, 5, -1, 1, 6},
    {"1-wat smectite", 12.4, 6, 7, -1, 5},
    {"2-wat smectite", 14.8, 8, 9, -1, 8},
    {"gly-smectite", 16.9, 10, 11, -1, 7},
    {"chlorite", 14.2, 12, 13, -1, 6},
}};

} // namespace dorvane
