// CIniDocument: the four rule sets, text form, file round trip.
#include <gtest/gtest.h>

#include "ini/ini_document.h"
#include "scratch_dir.h"

namespace {

using Entries = std::map<std::string, std::map<std::string, std::string>>;

// In the bracketed rules a line without = is glued to the value before it, so "v" and "more" give
// "vmore", and a key with an empty value is not stored. In "y]z[n2]" the first ] stands before the
// [, so the name runs to the line's end: "n2]".
TEST(IniDocument, RuleSets) {
  struct Case {
    const char* name;
    // A member pointer lets one loop run each row through its own rule set.
    void (CIniDocument::*parse)(const std::string&);
    std::string text;
    // Main once opens a single section and joins later lines with CR LF, so even "[main2]" becomes
    // part of k's value. Main opens a section at each "[main" line and glues other bracket lines
    // on without a break: "1[x]".
    Entries entries;
  } cases[] = {
      {"bracketed: continuation and an empty value", &CIniDocument::ParseBracketed,
       "[s]\r\nk=v\r\nmore\r\nx=\r\n[t]\r\ny=1", {{"s", {{"k", "vmore"}}}, {"t", {{"y", "1"}}}}},
      {"bracketed: lines before the first section", &CIniDocument::ParseBracketed, "a=1\n[s]\nb=2",
       {{"s", {{"b", "2"}}}}},
      {"bracketed: marker anywhere; a ] before the [ does not end the name", &CIniDocument::ParseBracketed,
       "x[name\nk=1\ny]z[n2]\nk=2", {{"name", {{"k", "1"}}}, {"n2]", {{"k", "2"}}}}},
      {"bracketed: blanks kept, first = splits", &CIniDocument::ParseBracketed, "[s]\nk = v=w",
       {{"s", {{"k ", " v=w"}}}}},
      {"main once", &CIniDocument::ParseMainOnce, "[main]\nk=v\nw\n[main2]\nj=2",
       {{"main", {{"k", "v\r\nw\r\n[main2]"}, {"j", "2"}}}}},
      {"main", &CIniDocument::ParseMain, "[mainA]\nk=1\n[x]\n[mainB]\nk=2", {{"mainA", {{"k", "1[x]"}}}, {"mainB", {{"k", "2"}}}}},
      {"main: short lines are no sections", &CIniDocument::ParseMain, "[main\nk=1\n[mai", {{"main", {{"k", "1[mai"}}}}},
  };
  for (const Case& c : cases) {
    // Parsing adds to what a document already holds, so each row needs a new one.
    CIniDocument doc;
    (doc.*c.parse)(c.text);
    EXPECT_EQ(c.entries, doc.Sections()) << c.name;
  }
}

TEST(IniDocument, SimpleStoresEveryKeyLineAtOnce) {
  CIniDocument doc;
  // Unlike the bracketed rules, this keeps keys before the first section under the name "", stores
  // "k2=" as an empty value, accepts an empty key and drops "note". The unclosed "[t" adds
  // nothing.
  doc.ParseSimple("k=v\n[s]\nnote\nk2=\n=only value\n[t");
  EXPECT_EQ((Entries{{"", {{"k", "v"}}}, {"s", {{"k2", ""}, {"", "only value"}}}}), doc.Sections());
}

TEST(IniDocument, ParsingMergesAndValuesReplace) {
  CIniDocument doc;
  doc.SetValue("s", "kept", "1");
  doc.ParseBracketed("[s]\nk=old\n[s]\nk=new");
  EXPECT_EQ("1", doc.GetValue("s", "kept", "d"));
  EXPECT_EQ("new", doc.GetValue("s", "k", "d"));
  EXPECT_EQ("d", doc.GetValue("s", "missing", "d"));
  EXPECT_EQ("d", doc.GetValue("nope", "k", "d"));
  // Empty names are valid, and a stored empty value is returned as it is: "d" would mean the entry
  // was missing.
  doc.SetValue("", "", "");
  EXPECT_EQ("", doc.GetValue("", "", "d"));
}

TEST(IniDocument, TextFormAndFileRoundTrip) {
  CIniDocument doc;
  // Entered out of order on purpose: the text comes out sorted by section and then by key, as the
  // nested maps hold them.
  doc.SetValue("b", "z", "26");
  doc.SetValue("b", "a", "\xE4\xB8\xAD");
  doc.SetValue("a", "k", "v");
  const std::string text = "[a]\r\nk=v\r\n[b]\r\na=\xE4\xB8\xAD\r\nz=26\r\n";
  EXPECT_EQ(text, doc.ToText());
  EXPECT_EQ("", CIniDocument().ToText());

  const std::wstring dir = scratch::FreshDir();
  ASSERT_TRUE(doc.SaveToFile(dir + L"\\doc.ini"));
  EXPECT_EQ(text, scratch::ReadFile(dir + L"\\doc.ini"));
  CIniDocument back;
  // The round trip holds because no value here is empty; the bracketed rules would drop such a key
  // on reading.
  back.ParseBracketed(scratch::ReadFile(dir + L"\\doc.ini"));
  EXPECT_EQ(doc.Sections(), back.Sections());
  EXPECT_FALSE(doc.SaveToFile(dir + L"\\x\\y\\doc.ini"));
}

}  // namespace
