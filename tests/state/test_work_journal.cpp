// The journal of Undo and Redo: steps in order with their names, Redo dropped by a new change,
// states sharing what they have in common, and the bounds on steps and bytes.

#include "state/WorkJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace dorvane {
namespace {

// A work file's text of some size: lines of numbers, as the counts of patterns are written.
std::string Text(int lines, uint32_t seed) {
    std::mt19937 random(seed);
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(random() % 100000) + "  " + std::to_string(random() % 1000) + "\r\n";
    return text;
}

TEST(WorkJournal, StepsGoBackAndForthWithTheirNames) {
    TWorkJournal j;
    j.Reset(1, "empty");
    EXPECT_FALSE(j.CanUndo());
    EXPECT_FALSE(j.Record(1, "empty", "nothing changed"));
    EXPECT_TRUE(j.Record(2, "one", "Open"));
    EXPECT_TRUE(j.Record(3, "two", "Label"));
    EXPECT_EQ(j.UndoName(), "Label");
    EXPECT_EQ(j.Undo(), "one");
    j.Restored(2);
    EXPECT_EQ(j.UndoName(), "Open");
    EXPECT_EQ(j.RedoName(), "Label");
    EXPECT_EQ(j.Undo(), "empty");
    j.Restored(1);
    EXPECT_FALSE(j.CanUndo());
    EXPECT_EQ(j.Redo(), "one");
    j.Restored(2);
    EXPECT_EQ(j.RedoName(), "Label");
    // A new change drops what was left to redo.
    EXPECT_TRUE(j.Record(4, "three", "Cut off"));
    EXPECT_FALSE(j.CanRedo());
    EXPECT_EQ(j.UndoName(), "Cut off");
    EXPECT_EQ(j.Undo(), "one");
}

TEST(WorkJournal, ChangesMergedIntoOneStepTakeTheirNameOnce) {
    TWorkJournal j;
    j.Reset(1, "a");
    j.Record(2, "ab", "Change on the chart");
    EXPECT_TRUE(j.Record(3, "abc", "Change on the chart", true));
    EXPECT_EQ(j.UndoSteps(), 1);
    EXPECT_EQ(j.Undo(), "a");
}

// Fifteen patterns' counts, one of them changed: the new state costs about the piece around the
// change, not the whole text again.
TEST(WorkJournal, StatesShareTheirUnchangedPieces) {
    std::string text;
    for (uint32_t p = 0; p < 15; ++p)
        text += Text(4000, p);
    TWorkJournal j;
    j.Reset(1, text);
    const std::size_t one = j.StoredBytes();
    EXPECT_EQ(one, text.size());
    std::string changed = text;
    changed.insert(changed.size() / 2, "12345  678\r\n");
    ASSERT_TRUE(j.Record(2, changed, "Cut off"));
    EXPECT_LT(j.StoredBytes() - one, 3 * 65536u) << "the whole text again would be " << one;
    EXPECT_EQ(j.Undo(), text);
    j.Restored(1);
    EXPECT_EQ(j.Redo(), changed);
}

TEST(WorkJournal, StepsAndBytesStayWithinTheirBounds) {
    TWorkJournal j;
    j.Reset(0, "start");
    for (int i = 1; i <= TWorkJournal::MaxSteps + 20; ++i)
        j.Record(static_cast<uint64_t>(i), "state " + std::to_string(i), "step");
    EXPECT_EQ(j.UndoSteps(), TWorkJournal::MaxSteps);

    // States that share nothing, each of 6 MiB: the bytes, not the steps, bound them.
    TWorkJournal big;
    big.Reset(0, "");
    constexpr std::size_t Size = std::size_t{6} << 20;
    std::mt19937_64 random(11);
    for (uint32_t i = 1; i <= 14; ++i) {
        std::string state(Size, ' ');
        for (std::size_t k = 0; k + 8 <= Size; k += 8) {
            const uint64_t r = random();
            for (int b = 0; b < 8; ++b)
                state[k + b] = static_cast<char>('0' + ((r >> (8 * b)) & 63));
        }
        big.Record(i, state, "step");
        EXPECT_LE(big.StoredBytes(), TWorkJournal::MaxBytes + Size) << i;
    }
    EXPECT_LT(big.UndoSteps(), 14);
    EXPECT_GT(big.UndoSteps(), 0);
}

} // namespace
} // namespace dorvane
