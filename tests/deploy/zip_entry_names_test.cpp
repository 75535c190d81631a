// The prefix cut and the name checks of the package's entries; paths in the ANSI code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "deploy/ansi_path.h"
#include "deploy/zip_entry_names.h"

namespace {

// Only "/" separates the program's name from its folder. A backslash before the last "/" stays in
// the prefix, while "pkg\\Tallisko.exe" counts as one long name and does not match.
TEST(ZipEntryNames, ThePrefixIsTheFolderOfTheProgramEntryInAnyCase) {
  struct Case {
    const char* name;
    const char* prefix;  // null: not the program
  };
  for (const Case& c : {Case{"pkg/Tallisko.exe", "pkg/"}, Case{"a/b/TALLISKO.EXE", "a/b/"}, Case{"Tallisko.exe", ""},
                        Case{"x\\y/tallisko.Exe", "x\\y/"}, Case{"pkg/Tallisko.exe/", nullptr},
                        Case{"pkg/Tallisko.exe.bak", nullptr}, Case{"pkg/MyTallisko.exe", nullptr},
                        Case{"pkg\\Tallisko.exe", nullptr}, Case{"", nullptr}}) {
    auto prefix = ProductPrefixOf(c.name);
    // No value and an empty prefix are different answers: "Tallisko.exe" at the top level is the
    // program, with nothing to cut.
    if (!c.prefix) {
      EXPECT_FALSE(prefix.has_value()) << c.name;
    } else {
      ASSERT_TRUE(prefix.has_value()) << c.name;
      EXPECT_EQ(*prefix, c.prefix) << c.name;
    }
  }
}

// A name is cut only when it starts with the whole prefix, otherwise it comes back unchanged. The
// prefix folder's own entry becomes empty.
TEST(ZipEntryNames, OnlyALeadingPrefixIsCut) {
  EXPECT_EQ(CutPrefix("pkg/lib/a.dll", "pkg/"), "lib/a.dll");
  EXPECT_EQ(CutPrefix("pkg/", "pkg/"), "");
  EXPECT_EQ(CutPrefix("readme.txt", "pkg/"), "readme.txt");
  EXPECT_EQ(CutPrefix("other/pkg/x", "pkg/"), "other/pkg/x");
  EXPECT_EQ(CutPrefix("PKG/x", "pkg/"), "PKG/x") << "letter case counts";
  EXPECT_EQ(CutPrefix("a/x.txt", "a/b/"), "a/x.txt");
  EXPECT_EQ(CutPrefix("pkg/x", ""), "pkg/x");
}

// A ".." counts only as a whole part between separators of either kind, so "a/..b/c" passes. It
// counts even where the path would end up inside: "a/b/..\\c" is just "a/c". A colon counts after
// a single leading letter, not after a digit or two letters.
TEST(ZipEntryNames, NamesLeavingTheFolderAreRecognised) {
  struct Case {
    const char* name;
    bool escapes;
  };
  for (const Case& c : {Case{"..", true}, Case{"../x.dll", true}, Case{"a/../../x", true}, Case{"a\\..\\x", true},
                        Case{"a/..", true}, Case{"a/b/..\\c", true}, Case{"/etc/x", true}, Case{"\\x", true},
                        Case{"\\\\server\\share\\x", true}, Case{"C:/escaped.txt", true}, Case{"c:x", true},
                        Case{"z:\\x", true}, Case{"a/b.txt", false}, Case{"a/..b/c", false}, Case{"...", false},
                        Case{"a/b../c", false}, Case{"./a", false}, Case{"lib/", false}, Case{"1:x", false},
                        Case{"ab:c", false}, Case{"", false}}) {
    EXPECT_EQ(IsEscapingEntryName(c.name), c.escapes) << c.name;
  }
}

// This process runs with the ANSI code page 1252.
TEST(AnsiPath, ExactCharactersOnlyNoLookAlikes) {
  // The expected bytes below, such as C9 for É, and the characters that must throw hold only for
  // this code page.
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_EQ(AnsiPathFromWide(L"C:\\Program Files (x86)\\Tallisko"), "C:\\Program Files (x86)\\Tallisko");
  EXPECT_EQ(AnsiPathFromWide(L"C:\\Été"), "C:\\\xC9t\xE9");
  EXPECT_EQ(AnsiPathFromWide(L""), "");
  EXPECT_THROW(AnsiPathFromWide(L"C:\\中文"), std::range_error);
  // The literal is split before "b" because b is a hex digit and would otherwise be read as part
  // of the escape.
  EXPECT_THROW(AnsiPathFromWide(L"C:\\a\xFF3C..\xFF3C" L"b"), std::range_error) << "fullwidth \\ would become a separator";
  EXPECT_THROW(AnsiPathFromWide(L"C:\\\x0100"), std::range_error) << "Ā would become A";
}

}  // namespace
