// The settings file: its text both ways, what the toolkit wrote before, and what becomes of a
// settings file that is no regular file or no settings file at all.

#include "app/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane {
namespace {

namespace fs = std::filesystem;

// Checks how settings turn into text and back, and how that text is loaded from and saved to disk.
// The SettingsText tests stay in memory: they pass a TSettings through Encode and Decode and
// compare, or decode literal text. The SettingsFileTest tests give LoadSettingsFile and
// SaveSettingsFile a path in a temporary folder, with links, pipes or folders put in the way. They
// need a POSIX system with /dev/zero and /dev/null.
std::string AllBytes() {
    std::string bytes;
    // An int counter, because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(SettingsText, EveryValueComesBackAsItWent) {
    TSettings s;
    // The literal is split because a C++ hex escape takes in every hex digit that follows it. The
    // value ends in byte 1, then the characters 0 and a, 259 bytes in all.
    s.SetBytes("window/geometry", AllBytes() + "\x01"
                                               "0a"); // a hex digit after an escape
    s.SetText("folders/open", "/home/u/\xc3\xa9 \xc3\xbc, x;y=z \"q\" \\ @a #h\tt");
    // A leading @ also opens typed values such as @Invalid() and @ByteArray(...), so plain text
    // starting with one must stay distinguishable from them.
    s.SetText("folders/work", "@start");
    s.SetText("folders/pictures", "");
    s.SetText("folders/data", "  spaced  ");
    s.SetText("chart/fontName", "Liberation Sans");
    s.SetInt("chart/fontSize", 10);
    s.SetInt("chart/fontColour", -5);
    s.SetBool("chart/colouredCurves", true);
    s.SetList("recentFiles", {"/a/b,c.uxd", "@at", "/d \"e\".dvw", "", "/\xc3\xb6/\x01x",
                              "\xe4\xb8\xad"
                              "\xf0\x9f\x98\x80"});
    // Lists of no entry and of one are the edge cases: in the toolkit's text below they appear as
    // @Invalid() and as a bare value, neither with a comma to show a list.
    s.SetList("cleared", {});
    s.SetList("one", {"a"});
    s.SetText("keys/\xc3\xa9 \xe4\xb8\xad\xf0\x9f\x98\x80%", "any key");
    // The equals sign belongs to the key here, so it must not be taken for the one that ends the
    // key.
    s.SetText("odd key=", "value");
    const std::optional<TSettings> back = TSettings::Decode(s.Encode());
    ASSERT_TRUE(back) << s.Encode();
    EXPECT_EQ(*back, s) << s.Encode();
    EXPECT_EQ(back->Bytes("window/geometry"), AllBytes() + "\x01"
                                                           "0a");
    EXPECT_EQ(back->Int("chart/fontColour"), -5);
    EXPECT_EQ(back->Bool("chart/colouredCurves"), true);
    EXPECT_EQ(back->List("recentFiles").size(), 6u);
    EXPECT_TRUE(back->List("cleared").empty());
    EXPECT_EQ(back->Text("odd key="), "value");
}

// Written by the toolkit for the earlier versions of the program: the file users have now.
TEST(SettingsText, ReadsWhatTheToolkitWrote) {
    // Keys under [General] are read without a group, those under [chart] as chart/... Each doubled
    // backslash here is a single one in the text, so the last recent file holds \x1x: byte 1, then
    // the letter x, which is no hex digit.
    const std::string written = "[General]\n"
                                "emptyList=@Invalid()\n"
                                "hex=\xe4\xb8\xad\n"
                                "nl=a\\nb\\rc\n"
                                "oneList=one\n"
                                "recentFiles=\"/a/b,c.uxd\", /d \\\"e\\\".dvw, /\xc3\xb6/\\x1x\n"
                                "\n"
                                "[chart]\n"
                                "colouredCurves=true\n"
                                "fontColour=-5\n"
                                "fontName=Liberation Sans\n"
                                "fontStyle=\n"
                                "\n"
                                "[folders]\n"
                                "data=\"  spaced  \"\n"
                                "open=\"/home/u/\xc3\xa9, x;y=z \\\"q\\\" \\\\ @a\\tt\"\n"
                                "work=@@start\n"
                                "\n"
                                "[window]\n"
                                "geometry=\"@ByteArray(\\0\\x1\\x2\\a\\n !\\\"\\\\\\x7f\\xff)\"\n";
    const std::optional<TSettings> s = TSettings::Decode(written);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->List("emptyList").empty());
    EXPECT_EQ(s->Text("hex"), "\xe4\xb8\xad");
    EXPECT_EQ(s->Text("nl"), "a\nb\rc");
    EXPECT_EQ(s->List("oneList"), std::vector<std::string>{"one"});
    // The quotes keep the comma of /a/b,c.uxd inside its entry, which makes three entries and not
    // four.
    EXPECT_EQ(s->List("recentFiles"),
              (std::vector<std::string>{"/a/b,c.uxd", "/d \"e\".dvw", "/\xc3\xb6/\x01x"}));
    EXPECT_EQ(s->Bool("chart/colouredCurves"), true);
    EXPECT_EQ(s->Int("chart/fontColour"), -5);
    EXPECT_EQ(s->Text("chart/fontStyle"), "");
    EXPECT_EQ(s->Text("folders/data"), "  spaced  ");
    EXPECT_EQ(s->Text("folders/open"), "/home/u/\xc3\xa9, x;y=z \"q\" \\ @a\tt");
    EXPECT_EQ(s->Text("folders/work"), "@start");
    // The length 11 is given because the value starts with a NUL, where a bare literal would end
    // at once.
    EXPECT_EQ(s->Bytes("window/geometry"), std::string("\0\x01\x02\a\n !\"\\\x7f\xff", 11));
}

// A group named General is not the top level: the toolkit writes it as [%General], and a file
// that names it through a sub-key ("[General\\0]") reads back as the same keys.
TEST(SettingsText, AGroupNamedGeneralStaysApartFromTheTopLevel) {
    TSettings s;
    s.SetInt("fontSize", 10);
    s.SetInt("General/fontSize", 12);
    const std::string text = s.Encode();
    EXPECT_NE(text.find("[%General]\nfontSize=12\n"), std::string::npos) << text;
    const std::optional<TSettings> back = TSettings::Decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);

    const std::optional<TSettings> nested = TSettings::Decode("[General\\0]\nfontSize=10\n");
    ASSERT_TRUE(nested);
    // The backslash in a section name separates groups, so [General\0] gives General/0/ as the
    // prefix.
    EXPECT_EQ(nested->Int("General/0/fontSize"), 10);
    const std::optional<TSettings> again = TSettings::Decode(nested->Encode());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *nested);
}

TEST(SettingsText, WhatIsNoSettingsFileIsRefused) {
    // The first case passes its length, 17, since a string made from the bare literal would stop
    // before the NUL it is meant to contain.
    const std::string cases[] = {
        std::string("[General]\nkey=1\0\n", 17), // a NUL
        "[General]\nkey=\xff\xfe\n",             // not UTF-8
        "[General]\njust words\n",               // neither section nor key=value
        "[General\nkey=1\n",                     // an unclosed section
        "[]\nkey=1\n",                           // a section without a name
        "=1\n",                                  // a value without a key
        "key=@Variant(\\0\\0\\0\\x7f)\n",        // a type the program never stores
        "\x89PNG\r\n\x1a\n",                     // a picture
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(TSettings::Decode(text)) << text;
    EXPECT_TRUE(TSettings::Decode(""));
    // Keys as the toolkit takes them: empty parts between slashes are no part of the key.
    const std::optional<TSettings> slashes = TSettings::Decode("[a/]\n/b//c/=1\n\"/=2\n");
    // Section "a/" and key "/b//c/" join to a/b/c. In the second key the lone quote is an ordinary
    // character, giving a/".
    ASSERT_TRUE(slashes);
    EXPECT_EQ(slashes->Int("a/b/c"), 1);
    EXPECT_EQ(slashes->Int("a/\""), 2);
    // Two empty optionals would also compare equal; the assertion above rules that out, so the
    // second decode must succeed too.
    EXPECT_EQ(TSettings::Decode(slashes->Encode()), slashes);
    EXPECT_TRUE(TSettings::Decode("; a comment\n\n[chart]\r\nfontSize = 12\r\n"));
}

class SettingsFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char name[] = "/tmp/dorvane-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        path_ = (folder_ / "Dorvane.conf").string();
    }
    // remove_all deletes symbolic links without following them, so their targets outside the
    // folder stay untouched.
    void TearDown() override { fs::remove_all(folder_); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder_;
    std::string path_;
};

// Each of these once either replaced a device node with settings text or kept the program
// from starting. Now the name is set aside with one message, and the program starts with
// defaults; the next save writes a regular file.
TEST_F(SettingsFileTest, WhatIsNoSettingsFileIsSetAsideWithOneMessage) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        // The reason as it appears inside the expected message, so its wording must match the
        // loader's exactly.
        const char* why;
    } cases[] = {
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
         "it is not a regular file"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         "it is not a regular file"},
        {"random bytes",
         [](const std::string& p) {
             // The length 4 keeps the NUL among the bytes. The temporary stream closes at the end
             // of the statement, before the load reads the file.
             std::ofstream(p, std::ios::binary) << std::string("\x01\xfe\x00\x9c", 4) << "x=\n";
         },
         "it is not a settings file"},
        {"a huge file",
         [](const std::string& p) { fs::resize_file((std::ofstream(p), p), 3u << 20); },
         "it is larger than 1 MiB, far more than settings take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a clean folder, the .unreadable entry of the previous case would push this one
        // to another name.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        c.make(path_);
        // Reading /dev/zero never ends and opening a pipe without a writer can block, so the load
        // has to return without waiting on either.
        const auto start = std::chrono::steady_clock::now();
        const TSettingsLoad load = LoadSettingsFile(path_);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(load.Message, "The settings file \"" + path_ + "\" could not be used: " + c.why +
                                    ". It was set aside as \"Dorvane.conf.unreadable\", and "
                                    "Dorvane starts with its default settings.");
        EXPECT_EQ(load.Settings, TSettings{});
        // symlink_status looks at the link itself; a plain exists would follow it to /dev/zero.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".unreadable")));

        TSettings s;
        s.SetInt("chart/fontSize", 12);
        ASSERT_TRUE(SaveSettingsFile(path_, s));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
        EXPECT_EQ(LoadSettingsFile(path_).Settings, s);
    }
    // Setting the link aside must have moved the link, not the device behind it.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
    // A second one set aside keeps the first.
    fs::remove(path_);
    // The last pass of the loop left its .unreadable entry in the folder, so this directory gets
    // the suffix -2.
    fs::create_directory(path_);
    EXPECT_NE(LoadSettingsFile(path_).Message.find("\"Dorvane.conf.unreadable-2\""),
              std::string::npos);
}

TEST_F(SettingsFileTest, SavingNeverWritesThroughWhatIsNoRegularFile) {
    const std::string pipe = (folder_ / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string loop = (folder_ / "loop").string();
    // A link to itself can't be resolved, so the save meets a target it can't even identify.
    fs::create_symlink(loop, loop);
    TSettings s;
    s.SetText("folders/open", "/x");
    for (const std::string& target : {std::string("/dev/null"), pipe, loop}) {
        SCOPED_TRACE(target);
        fs::remove(path_);
        fs::create_symlink(target, path_);
        // The save must report failure and leave the link in place, neither writing to the target
        // nor replacing the link with a file.
        EXPECT_FALSE(SaveSettingsFile(path_, s));
        EXPECT_TRUE(fs::is_symlink(path_));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(SettingsFileTest, ASaveKeepsWhatItDoesNotChangeAndFollowsALinkToARegularFile) {
    const std::string real = (folder_ / "dotfiles.conf").string();
    std::ofstream(real) << "[chart]\nfontName=Liberation Serif\n[window]\nx=1\n";
    fs::create_symlink(real, path_);
    TSettings s;
    s.SetBool("chart/colouredCurves", true);
    ASSERT_TRUE(SaveSettingsFile(path_, s));
    // The text went into dotfiles.conf; replacing the link with a new file would have cut the
    // user's tie to it.
    EXPECT_TRUE(fs::is_symlink(path_));
    // The saved settings hold one key, yet fontName and window/x survive: a save merges into the
    // keys already in the file.
    const TSettings kept = LoadSettingsFile(path_).Settings;
    EXPECT_EQ(kept.Text("chart/fontName"), "Liberation Serif");
    EXPECT_EQ(kept.Int("window/x"), 1);
    EXPECT_EQ(kept.Bool("chart/colouredCurves"), true);
    // The first save makes the folder.
    const std::string deeper = (folder_ / "new" / "Dorvane.conf").string();
    ASSERT_TRUE(SaveSettingsFile(deeper, s));
    // With no file to merge, the text is exactly the one key under its section, without an empty
    // [General].
    EXPECT_EQ(Read(deeper), "[chart]\ncolouredCurves=true\n");
}

} // namespace
} // namespace dorvane
