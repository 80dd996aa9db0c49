// A seeded random walk of presses, moves, releases, keys and menu commands over the pure
// state with patterns open. After every event the counts stay in range, the lists hold what
// their counts say, and the armed state agrees with the modes. DORVANE_MONKEY_SEED replays
// one seed.

#include "InteractionFixture.h"

#include "interaction/ArmCommands.h"
#include "interaction/DescriptionEditing.h"
#include "interaction/Descriptions.h"
#include "minerals/BuiltInMinerals.h"

#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>

namespace dorvane {
namespace {

// Drives the interaction state with random input and checks it after each step. Draws from one
// seeded generator choose mouse events, keys or menu commands, which act on the fixture's state
// and host; commands come from a table pairing a menu name with a callable. The state is then read
// back and contradictions are returned as text, an empty string meaning none. The first non-empty
// text ends the test with the seed, step and event needed to repeat it. The generator must be
// seeded before the first pattern is opened, or a replay would start from different patterns.
class Monkey : public test::InteractionTest {
  protected:
    // Adding, removing or reordering a draw shifts those after it, so a seed noted earlier then
    // gives a different walk.
    std::mt19937 rng;

    // Both ends are included, so an index into a list needs size - 1 as hi; lo must not exceed hi.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Chance(85) holds for the draws 1 to 85 out of 100; 0 would never hold and 100 always.
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    void OpenSome() {
        const int n = Uniform(1, 3);
        for (int i = 0; i < n; ++i)
            AddPattern(
                Triangle(300, Uniform(0, 200), Uniform(20, 280), Uniform(2, 20), Uniform(0, 2000)),
                0.02, "s" + std::to_string(i));
    }

    // Each flag is rolled on its own and not tied to the button of the event, so a right press can
    // carry Left, and odd mixes such as Left with Right and Double occur.
    TShiftState RandomKeys() {
        TShiftState s;
        s.Left = Chance(85);
        s.Ctrl = Chance(35);
        s.Shift = Chance(15);
        s.Alt = Chance(10);
        s.Right = Chance(5);
        s.Double = Chance(3);
        return s;
    }
    // Reaches 20 beyond each edge, so events also land outside the bitmap: a width of 500 gives
    // -20 to 520. The width is read at each draw.
    int RandomX() { return Uniform(-20, state.OffscreenBitmap.Width + 20); }
    int RandomY() { return Uniform(-20, state.OffscreenBitmap.Height + 20); }

    using Run = std::function<void()>;
    std::vector<std::pair<TCommand, Run>> Commands() {
        // Wraps a handler as a Run. The function pointer is captured by value, so the callable
        // stays valid after plain returns, and state and host are looked up through this when it
        // runs.
        auto plain = [this](void (*f)(TProgramState&, TUiHost&)) {
            return [this, f] { f(state, host); };
        };
        return {
            {Command("Label1"), plain(Label1Click)},
            {Command("Pointparam1"), plain(Pointparam1Click)},
            {Command("Referenceline1"), plain(Referenceline1Click)},
            {Command("Peakparam1"), plain(Peakparam1Click)},
            {Command("SmectiteMCT1"), plain(SmectiteMCT1Click)},
            {Command("IlliteMCT1"), plain(IlliteMCT1Click)},
            {Command("Cutoff1"), plain(Cutoff1Click)},
            {Command("BWAanalysis1"), plain(BWAanalysis1Click)},
            {Command("Ordering"), plain(OrderingClick)},
            {Command("Mering1"), plain(Mering1Click)},
            {Command("Series"),
             [this] {
                 SeriesClick(state, host);
                 // Stands in for the user's entry between opening the dialog and closing it, so it
                 // must follow SeriesClick and precede the OK or Cancel.
                 state.Interaction.ReflectionOrder = Uniform(1, 9);
                 if (Chance(80))
                     SeriesOrderOk(state, host);
                 else
                     SeriesOrderCancel(state, host);
             }},
            {Command("Stopmethod1"), plain(Stopmethod1Click)},
            {Command("Arrangedescrlines1"), plain(Arrangedescrlines1Click)},
            {Command("Unzoom1"), plain(Unzoom)},
            {Command("Close1"), plain(Close)},
            {Command("Closeall1"), plain(CloseAll)},
            {Command("Description1"),
             [this] {
                 Description1Click(state, host);
                 TDescriptionOptions o;
                 o.d_spac2 = Chance(50);
                 // One roll is shared by the four flags, so they are on or off together; d_spac2
                 // and d_spac have rolls of their own.
                 o.intensywn = o.area = o.beta = o.beta_i = Chance(50);
                 o.d_spac = Chance(50);
                 o.kat = o.fullDescription = Chance(50);
                 DetailsWindowOk(state, host, o);
             }},
            {Command("FormatFont1"), plain(FormatFont1Click)},
            {Command("Changelabel1"), plain(Changelabel1Click)},
            {Command("Changecolour1"), plain(Changecolor1Click)},
            {Command("Changestyle1"), plain(Changestyle1Click)},
            {Command("Remove1"), plain(Remove1Click)},
            {Command("Linedescription1"), plain(Linedescription1Click)},
        };
    }

    // What should hold after every event; empty when it does.
    std::string Broken() const {
        const TInteractionState& s = state.Interaction;
        // Collects every mismatch instead of stopping at the first, since one bad event often
        // breaks several rules.
        std::ostringstream why;
        if (state.DescriptionCount < 0 || state.DescriptionCount > MaxDescriptions)
            why << "DescriptionCount " << state.DescriptionCount;
        if (state.DiffractogramCount < 0 || state.DiffractogramCount > MaxDiffractograms)
            why << "DiffractogramCount " << state.DiffractogramCount;
        // Runs one slot past the last that a full list uses; that slot must stay null even when
        // the count is MaxDescriptions.
        for (int i = 0; i <= MaxDescriptions; ++i)
            if ((state.Descriptions[i] != nullptr) != (i < state.DescriptionCount))
                why << "slot " << i << " does not match the count; ";
        for (int i = 0; i < MaxDiffractograms; ++i)
            if ((state.Diffractograms[i] != nullptr) != (i < state.DiffractogramCount))
                why << "pattern slot " << i << " does not match the count; ";
        if (s.OrderingCount < 0 || s.OrderingCount > MaxOrderingEntries) why << "ordering list; ";
        if (s.MeringCount < 0 || s.MeringCount > MaxMeringEntries) why << "Mering list; ";
        const std::pair<const char*, bool> modes[] = {
            {"LabelMode", s.LabelMode},
            {"PointParamMode", s.PointParamMode},
            {"ReferenceLineMode", s.ReferenceLineMode},
            {"PeakParamMode", s.PeakParamMode},
            {"SmectiteMctMode", s.SmectiteMctMode},
            {"IlliteMctMode", s.IlliteMctMode},
            {"SeriesMode", s.SeriesMode},
            {"CutOffMode", s.CutOffMode},
            {"BwaMode", s.BwaMode},
            {"OrderingMode", s.OrderingMode},
            {"MeringMode", s.MeringMode},
            {"LegendAwaitingClick", s.LegendAwaitingClick},
            {"MeasuredAwaitingClick", s.MeasuredAwaitingClick},
        };
        // Checked one way only: a mode needs SelectionArmed, but being armed with none of these
        // modes set is accepted.
        for (const auto& [name, on] : modes)
            if (on && !s.SelectionArmed) why << name << " is set but nothing is armed; ";
        // This one holds both ways: the command is enabled exactly while something is armed.
        if (state.Menus.IsEnabled(Command("Stopmethod1")) != s.SelectionArmed)
            why << "Stop method's state disagrees with SelectionArmed; ";
        const bool dragging = s.PlacingNewDescription || s.MovingDescription || s.PlacingLegend;
        const bool awaiting = s.MeasuredAwaitingClick || s.LegendAwaitingClick;
        for (int i = 0; i < state.DescriptionCount; ++i) {
            const TDescription& d = *state.Descriptions[i];
            const bool last = i == state.DescriptionCount - 1;
            // Only the last description may move, and only during a drag: with three descriptions,
            // Moving on index 0 or 1 is reported whatever the flags say.
            if (d.Moving && !(last && dragging)) why << "description " << i << " moves alone; ";
            if (d.Hidden && !(last && awaiting)) why << "description " << i << " hidden; ";
            // DiffractogramNo counts from 1. With two patterns open, 1 and 2 pass while 0 and 3
            // are reported, so closing a pattern must not leave its peak descriptions behind with
            // a stale number.
            if (d.Kind == okPeak &&
                (d.DiffractogramNo < 1 || d.DiffractogramNo > state.DiffractogramCount))
                why << "peak description " << i << " of a closed pattern; ";
            if (d.Lines.size() > 9) why << "description " << i << " has too many lines; ";
        }
        return why.str();
    }
};

TEST_F(Monkey, HundredThousandEventsKeepTheStateSound) {
    unsigned seed = 20240611;
    // The variable must hold a number, since stoul throws on other text.
    if (const char* env = std::getenv("DORVANE_MONKEY_SEED")) seed = std::stoul(env);
    rng.seed(seed);
    const auto commands = Commands();
    // d-line series come from the Series command; one phase for the popup to hit.
    LoadBuiltInMinerals(state.Chart.MineralDatabase);
    state.Chart.Phases.AddPhase(0);
    OpenSome();

    const int steps = 100000;
    std::string event;
    int placedPeaks = 0;
    for (int step = 0; step < steps; ++step) {
        // Sampled before the event, because the event itself may clear the flag; the count of
        // placed peaks below compares it with the state afterwards.
        const bool awaiting = state.Interaction.MeasuredAwaitingClick;
        // Shares out of 100: 22 presses, 38 moves, 20 releases, 10 keys and 10 commands.
        const int what = Uniform(1, 100);
        // With no pattern open, four steps in five still send an ordinary event, so the empty
        // state is exercised too before patterns return.
        if (state.DiffractogramCount == 0 && Chance(20)) {
            OpenSome();
        } else if (what <= 22) {
            // The second roll happens only when the first fails: 85% left, 10.5% right and 4.5%
            // middle.
            const TMouseButton b = Chance(85)   ? TMouseButton::mbLeft
                                   : Chance(70) ? TMouseButton::mbRight
                                                : TMouseButton::mbMiddle;
            const TShiftState keys = RandomKeys();
            const int x = RandomX(), y = RandomY();
            event = "press " + std::to_string(static_cast<int>(b)) + " at " + std::to_string(x) +
                    "," + std::to_string(y);
            Press(keys, x, y, b);
        } else if (what <= 60) {
            event = "move";
            Move(RandomX(), RandomY(), RandomKeys());
        } else if (what <= 80) {
            // Not paired with an earlier press, so releases also arrive with no button down or for
            // another button.
            event = "release";
            Release(RandomX(), RandomY(),
                    Chance(90) ? TMouseButton::mbLeft : TMouseButton::mbRight);
        } else if (what <= 90) {
            static const char keys[] = {KeyEscape, KeyEnter, KeyBackspace, 'a', 'Z', ' ', '7'};
            // sizeof serves as the element count because the elements are chars: seven keys give
            // indices 0 to 6.
            const char key = keys[Uniform(0, sizeof keys - 1)];
            // to_string takes the char as an integer, so 'a' is reported as 97 and control keys
            // stay readable.
            event = "key " + std::to_string(key);
            WindowKeyPress(state, host, key);
        } else {
            const auto& [name, run] = commands[Uniform(0, static_cast<int>(commands.size()) - 1)];
            // As a user can: enabled commands only, popup items only as the popup showed them.
            const bool popupItem =
                name == Command("FormatFont1") || name == Command("Changelabel1") ||
                name == Command("Changecolour1") || name == Command("Changestyle1") ||
                name == Command("Remove1") || name == Command("Linedescription1");
            // A popup item with no entry in host.Visible counts as not shown; asking count first
            // keeps the lookup from adding one.
            const bool shown = !popupItem || (host.Visible.count(name) && host.Visible[name]);
            if (state.Menus.IsEnabled(name) && shown) {
                event = "command " + name.Name();
                run();
            }
        }
        const std::string broken = Broken();
        // Counts steps that began with a measured range awaiting its click and ended with a
        // description being moved.
        if (awaiting && state.Interaction.MovingDescription) ++placedPeaks;
        if (!broken.empty()) {
            FAIL() << "seed " << seed << ", step " << step << " (" << event << "): " << broken;
        }
    }
    // The walk reached the measurement, not only the zoom.
    EXPECT_GT(placedPeaks, 0) << "seed " << seed;
}

} // namespace
} // namespace dorvane
