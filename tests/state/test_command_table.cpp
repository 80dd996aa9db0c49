// The table of commands the menus are built from: names, access keys and shortcuts as a user
// meets them in the menus.

#include "state/Commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace dorvane {
namespace {

// The access key of a caption: the character after its single "&", lower-cased; 0 when the
// caption has none or more than one.
char AccessKey(const std::string& caption) {
    char key = 0;
    int marks = 0;
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') { // a literal "&"
            ++i;
            continue;
        }
        ++marks;
        key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return marks == 1 ? key : 0;
}

TEST(CommandTable, EveryMenuItemHasItsOwnAccessKey) {
    std::map<TMenu, std::map<char, std::string>> keys;
    for (const TCommandRow& row : CommandTable) {
        SCOPED_TRACE(row.Name);
        const char key = AccessKey(row.Caption);
        ASSERT_NE(key, 0) << row.Caption << " has no access key, or several";
        auto [it, added] = keys[row.Menu].emplace(key, row.Caption);
        // The File menu was designed with "s" twice (Save work, Page setup).
        const bool designed = row.Menu == TMenu::File && key == 's';
        if (!designed) EXPECT_TRUE(added) << row.Caption << " and " << it->second;
    }
    std::set<char> bar;
    for (const TMenuRow& menu : MenuTable) {
        if (menu.Menu == TMenu::Popup) continue;
        const char key = AccessKey(menu.Caption);
        EXPECT_NE(key, 0) << menu.Caption;
        EXPECT_TRUE(bar.insert(key).second) << menu.Caption;
    }
}

TEST(CommandTable, NoTwoCommandsShareANameOrAShortcut) {
    std::set<std::string> names;
    std::map<std::string, std::string> shortcuts;
    for (const TCommandRow& row : CommandTable) {
        EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
        if (!row.Shortcut) continue;
        // The popup shows no shortcuts: its items apply only where it opened.
        EXPECT_NE(row.Menu, TMenu::Popup) << row.Name;
        const auto [it, added] = shortcuts.emplace(row.Shortcut, row.Name);
        EXPECT_TRUE(added) << row.Shortcut << ": " << row.Name << " and " << it->second;
    }
    for (const TMenuRow& menu : MenuTable)
        EXPECT_FALSE(names.count(menu.Name)) << menu.Name << " names a menu and a command";
}

TEST(CommandTable, NamesFindTheirRows) {
    constexpr TCommand close = Command("Close1");
    static_assert(std::string_view(close.Row().Caption) == "&Close");
    EXPECT_EQ(close.Name(), "Close1");
    for (const TCommand command : AllCommands()) {
        const std::optional<TCommand> found = FindCommand(command.Name());
        ASSERT_TRUE(found) << command.Name();
        EXPECT_EQ(*found, command);
        EXPECT_EQ(&found->Row(), &CommandTable[command.Index()]);
    }
    EXPECT_FALSE(FindCommand("Close"));
    EXPECT_FALSE(FindCommand("File1")); // a menu, not a command
    EXPECT_FALSE(FindCommand(""));
}

} // namespace
} // namespace dorvane
