/*
 * Checks how settings text is read, changed and saved. Parse and Load turn text into blocks of
 * keys, the Read methods look a value up and take a fallback, and WriteString alters single lines
 * so that Text and Save give the others back as they were. Blocks and keys are found whatever
 * their case, and the first of several with the same name counts.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "platform/data_protection.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(IniFile, ReadingRules) {
    // Three line ends occur: CR LF, a lone LF and a lone CR, which alone parts a=1 from b=2.
    IniFile ini = IniFile::Parse(
        "junk before any block\r\n"
        "[Album]\r\n"
        "Title =  \"My Trip\"  \r\n"
        "title=second wins never\r\n"
        "single='quoted'\r\n"
        "half=\"open\r\n"
        "this line has no equals sign\r\n"
        "path=C:\\a=b\\c.jpg\r\n"
        "hex=0x15\r\n"
        "HEXUP=0X1f\r\n"
        "neg=-7\r\n"
        "bad=12abc\r\n"
        "empty=\r\n"
        "flag=-1\r\n"
        "zero=0\r\n"
        "[  other ]\n"
        "a=1\r"
        "b=2\n");
    // Blanks around the value go first and the pair of quotes after them. The second title line is
    // never reached.
    EXPECT_EQ(ini.ReadString("album", "TITLE", "x"), "My Trip");
    EXPECT_EQ(ini.ReadString("Album", "single", "x"), "quoted");
    // Quotes are taken off only as a pair, so a single opening one stays in the value.
    EXPECT_EQ(ini.ReadString("Album", "half", "x"), "\"open");
    // The line is split at its first equals sign; the later one belongs to the value.
    EXPECT_EQ(ini.ReadString("Album", "path", "x"), "C:\\a=b\\c.jpg");
    EXPECT_EQ(ini.ReadString("Album", "missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Nowhere", "title", "fallback"), "fallback");
    // A key with nothing behind it is present, so its empty value is returned and not the
    // fallback.
    EXPECT_EQ(ini.ReadString("Album", "empty", "fallback"), "");
    // 0x15 is 1 * 16 + 5 = 21, and 0X1f below is 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Album", "hex", 0), 21);
    EXPECT_EQ(ini.ReadInteger("Album", "hexup", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Album", "neg", 0), -7);
    // The number must fill the whole value: 12abc is not cut to 12 but gives the fallback, as an
    // empty value does.
    EXPECT_EQ(ini.ReadInteger("Album", "bad", 99), 99);
    EXPECT_EQ(ini.ReadInteger("Album", "empty", 99), 99);
    EXPECT_TRUE(ini.ReadBool("Album", "flag", false));
    EXPECT_FALSE(ini.ReadBool("Album", "zero", true));
    EXPECT_TRUE(ini.ReadBool("Album", "missing", true));
    EXPECT_EQ(ini.ReadInteger("Other", "a", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Other", "b", 0), 2);
}

TEST(IniFile, ValuesLoseControlCharactersAsTheyAreRead) {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; as a plain C string the text would end at the
    // zero byte inside Summer.
    IniFile ini = IniFile::Parse("[S]\r\nname=Sum\0mer\r\ntitle=\x01 \"A\tB\"\x7F \r\nn=1\x02\x03\r\n"s);
    EXPECT_EQ(ini.ReadString("S", "name", ""), "Summer");
    // The control characters must go before blanks and quotes are stripped, or \x01 and \x7F would
    // shield them. The tab is kept.
    EXPECT_EQ(ini.ReadString("S", "title", ""), "A\tB");
    EXPECT_EQ(ini.ReadInteger("S", "n", 0), 1);
}

TEST(IniFile, CutsValuesTo2047CharactersButNotSealedSecrets) {
    const std::string longValue(3000, 'x');
    // A sealed value is exempt from the limit because a secret cut short could not be opened
    // again.
    const std::string sealed = std::string(kProtectedPrefix) + longValue;
    IniFile ini = IniFile::Parse("[A]\nk=" + longValue + "\nsealed=" + sealed + "\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), longValue.substr(0, 2047));
    EXPECT_EQ(ini.ReadString("A", "sealed", ""), sealed);
}

TEST(IniFile, FirstBlockOfANameCounts) {
    IniFile ini = IniFile::Parse("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n");
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    // The later [a] is the same name as [A] and is hidden as a whole: its j is not merged into the
    // first block.
    EXPECT_FALSE(ini.Value("A", "j").has_value());
}

TEST(IniFile, UpdatesInPlaceKeepingEveryOtherLine) {
    IniFile ini = IniFile::Parse(
        "; made by hand\r\n"
        "[Main]\r\n"
        "Name=Old\r\n"
        "Factory=1\r\n"
        "\r\n"
        "[Top]\r\n"
        "Colour=FFFFFF\r\n"
        "Foreign=kept\r\n");
    ini.WriteString("main", "Name", "New");         // replaced where it stands
    ini.WriteString("Main", "Author", "Ann");       // new key at the end of its block
    ini.WriteString("Top", "FontSize", "12");       // likewise, in the last block
    ini.WriteString("Bottom", "Colour", "000000");  // new block at the end
    // Author goes after the last key of its block, before the blank line that parts it from [Top].
    // A new block brings a blank line of its own.
    EXPECT_EQ(ini.Text(),
              "; made by hand\r\n"
              "[Main]\r\n"
              "Name=New\r\n"
              "Factory=1\r\n"
              "Author=Ann\r\n"
              "\r\n"
              "[Top]\r\n"
              "Colour=FFFFFF\r\n"
              "Foreign=kept\r\n"
              "FontSize=12\r\n"
              "\r\n"
              "[Bottom]\r\n"
              "Colour=000000\r\n");
    EXPECT_EQ(ini.ReadString("Main", "Author", ""), "Ann");
    EXPECT_EQ(ini.ReadString("Bottom", "Colour", ""), "000000");
}

TEST(IniFile, LoadsOlderFilesAndSavesAtomically) {
    test::TempFolder dir;
    // A lone \xE9 is not valid UTF-8, so the text is taken as an older one-byte encoding and the
    // letter becomes the two bytes C3 A9.
    test::WriteText(dir / "old.ini", "[Main]\r\nName=Caf\xE9\r\n");
    EXPECT_EQ(IniFile::Load(dir / "old.ini").ReadString("Main", "Name", ""), "Caf\xC3\xA9");
    EXPECT_FALSE(IniFile::Load(dir / "missing.ini").HasBlock("Main"));

    IniFile ini;
    ini.WriteString("Main", "Name", "x");
    ini.Save(dir / "new.ini");
    // No blank line stands before a block that opens the file.
    EXPECT_EQ(test::ReadText(dir / "new.ini"), "[Main]\r\nName=x\r\n");
    EXPECT_THROW(ini.Save(dir / "no such folder" / "x.ini"), std::runtime_error);
}

}  // namespace
}  // namespace pm
