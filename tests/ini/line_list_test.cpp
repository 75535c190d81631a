// CLineList: splitting, editing, plain and enciphered files on the real file system.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "crypto/base64.h"
#include "crypto/rc4.h"
#include "ini/line_list.h"
#include "scratch_dir.h"

namespace {

std::vector<std::string> Texts(const CLineList& list) {
  std::vector<std::string> v;
  for (int i = 0; i < list.GetCount(); ++i) v.push_back(list.GetLine(static_cast<size_t>(i))->text);
  return v;
}

using Lines = std::vector<std::string>;

TEST(LineList, SplittersAndTheirEmptyPieceRules) {
  CLineList l;
  l.SplitLines("a\r\n\r\nb\n");
  EXPECT_EQ((Lines{"a", "b"}), Texts(l));
  l.SplitLines("");
  EXPECT_EQ(0, l.GetCount());
  l.SplitBy(",,x,,y,", ',');
  EXPECT_EQ((Lines{"x", "y"}), Texts(l));
  l.SplitKeepEmpty(",,x,,y,", ',');  // appends
  EXPECT_EQ((Lines{"x", "y", "", "", "x", "", "y", ""}), Texts(l));
  l.SplitBy("one", ',');
  l.SplitKeepEmpty("", ',');
  l.SplitKeepEmpty("a,b", ',');
  EXPECT_EQ((Lines{"one", "", "a", "b"}), Texts(l));
}

TEST(LineList, EditingByIndex) {
  CLineList l;
  EXPECT_EQ(nullptr, l.GetLine(0));
  l.InsertLineAfter(5, "first", 1);  // empty list: appends
  l.InsertLineAfter(0, "second", 2);
  l.AddLine("third", 3);
  l.InsertLineAfter(0, "between", 4);
  l.InsertLineAfter(7, "last", 5);
  EXPECT_EQ((Lines{"first", "between", "second", "third", "last"}), Texts(l));
  EXPECT_EQ(4, l.GetLine(1)->tag);
  EXPECT_EQ("last", l.GetLine(9)->text);  // past the end: the last line
  l.BlankLine(0);
  l.BlankLine(99);
  l.SetLine(1, "set", 9);
  l.SetLine(99, "ignored", 9);
  EXPECT_EQ((Lines{" ", "set", "second", "third", "last"}), Texts(l));
  EXPECT_EQ(9, l.GetLine(1)->tag);
  EXPECT_EQ("last", l.GetLine(static_cast<size_t>(-1))->text);  // a negative index is past the end
}

TEST(LineList, InsertAfterThePositionOrAppendPastTheLastLine) {
  struct Case {
    size_t index;
    Lines lines;
  } cases[] = {
      {0, {"a", "new", "b", "c"}},
      {1, {"a", "b", "new", "c"}},
      {2, {"a", "b", "c", "new"}},
      {3, {"a", "b", "c", "new"}},
      {static_cast<size_t>(-1), {"a", "b", "c", "new"}},  // a negative index is past the last line too
  };
  for (const Case& c : cases) {
    CLineList l;
    l.SplitLines("a\nb\nc");
    l.InsertLineAfter(c.index, "new", 7);
    EXPECT_EQ(c.lines, Texts(l)) << c.index;
  }
}

TEST(LineList, JoinAndSaveWriteCrLfAfterEveryLine) {
  const std::wstring dir = scratch::FreshDir();
  CLineList l;
  l.AddLine("a", 0);
  l.AddLine("\xE4\xB8\xAD", 0);
  EXPECT_EQ("a\r\n\xE4\xB8\xAD\r\n", l.Join());
  ASSERT_TRUE(l.SaveFile(dir + L"\\sub\\out.txt"));  // one folder level is made
  EXPECT_EQ(l.Join(), scratch::ReadFile(dir + L"\\sub\\out.txt"));

  // A read-only file is replaced; a file two missing folders deep cannot be made.
  scratch::WriteFile(dir + L"\\ro.txt", "old old old");
  SetFileAttributesW((dir + L"\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(l.SaveFile(dir + L"\\ro.txt"));
  EXPECT_EQ(l.Join(), scratch::ReadFile(dir + L"\\ro.txt"));
  EXPECT_FALSE(l.SaveFile(dir + L"\\x\\y\\out.txt"));
  CLineList empty;
  ASSERT_TRUE(empty.SaveFile(dir + L"\\empty.txt"));
  EXPECT_TRUE(scratch::Exists(dir + L"\\empty.txt"));
  EXPECT_EQ("", scratch::ReadFile(dir + L"\\empty.txt"));
}

TEST(LineList, LoadFileKeepsTheLinesAndOnlyThem) {
  const std::wstring dir = scratch::FreshDir();
  struct Case {
    std::string content;
    Lines lines;
  } cases[] = {
      {"a\r\n\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"\xE4\xB8\xAD\xE6\x96\x87\r\nx=1\r\n", {"\xE4\xB8\xAD\xE6\x96\x87", "x=1"}},
      {"", {}},
      {"\r\n\r\n", {}},
  };
  for (const Case& c : cases) {
    scratch::WriteFile(dir + L"\\in.txt", c.content);
    CLineList l;
    l.AddLine("stale", 0);
    ASSERT_TRUE(l.LoadFile(dir + L"\\in.txt"));
    EXPECT_EQ(c.lines, Texts(l)) << ::testing::PrintToString(c.content);
  }
  // Saved and loaded again, a list stays the same.
  CLineList l;
  l.SplitLines("one\ntwo");
  ASSERT_TRUE(l.SaveFile(dir + L"\\again.txt"));
  CLineList back;
  ASSERT_TRUE(back.LoadFile(dir + L"\\again.txt"));
  EXPECT_EQ(Texts(l), Texts(back));

  CLineList missing;
  missing.AddLine("stale", 0);
  EXPECT_FALSE(missing.LoadFile(dir + L"\\missing.txt"));
  EXPECT_EQ(0, missing.GetCount());
}

// The reader's handle lets others only read, so the file is cut short from the Linux side, once the
// reader has it open; 64 GiB of zeros (a sparse file) keep the reader busy until then.
TEST(LineList, LoadFileEndsWhenTheFileShrinksWhileItIsRead) {
  const std::wstring path = scratch::FreshDir() + L"\\shrinking.txt";
  scratch::WriteFile(path, "first\r\n");
  {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = 64LL << 30;
    EXPECT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h));
    CloseHandle(h);
  }
  const std::string unixPath = scratch::UnixPath(path);
  ASSERT_FALSE(unixPath.empty());
  ASSERT_EQ(unixPath.find('\''), std::string::npos);

  // On the heap: a reader that never ends keeps using it after the test has failed.
  struct Load {
    CLineList list;
    bool loaded = false;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  };
  auto* load = new Load;
  std::thread([load, path] {
    load->loaded = load->list.LoadFile(path);
    SetEvent(load->done);
  }).detach();
  // Waits (at most 30 s) until some process holds the file open, then cuts it to nothing.
  ASSERT_TRUE(scratch::StartShell("i=0; while [ $i -lt 600 ] && ! ls -l /proc/[0-9]*/fd 2>/dev/null | grep -qF -- '" +
                                  unixPath + "'; do i=$((i+1)); sleep 0.05; done; truncate -s 0 -- '" + unixPath +
                                  "'"));
  ASSERT_EQ(WaitForSingleObject(load->done, 120000), WAIT_OBJECT_0) << "LoadFile went on after the file had shrunk";
  CloseHandle(load->done);
  EXPECT_TRUE(load->loaded);
  EXPECT_EQ((Lines{"first"}), Texts(load->list));
  delete load;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(0u, data.nFileSizeLow | data.nFileSizeHigh) << "the file was not cut short";
}

TEST(LineList, EncipheredFiles) {
  const std::wstring dir = scratch::FreshDir();
  scratch::WriteFile(dir + L"\\known.dat", "9BIaACCPxiB9cpM=");  // "hello world", default pass phrase
  CLineList l;
  ASSERT_TRUE(l.LoadEnciphered(dir + L"\\known.dat"));
  EXPECT_EQ((Lines{"hello world"}), Texts(l));

  const std::string text = "\xE7\xAC\xAC\xE4\xB8\x80\r\n\r\n" + std::string(300, 'k') + "=v\r\nlast";
  scratch::WriteFile(dir + L"\\default.dat", Rc4EncryptToBase64(text));  // base64 with CR LF inside
  ASSERT_TRUE(l.LoadEnciphered(dir + L"\\default.dat"));
  EXPECT_EQ((Lines{"\xE7\xAC\xAC\xE4\xB8\x80", std::string(300, 'k') + "=v", "last"}), Texts(l));

  std::string own = text;
  Rc4EncryptInPlace(own.data(), static_cast<int>(own.size()), "own", 3);
  scratch::WriteFile(dir + L"\\own.dat", Base64EncodeText(own));
  ASSERT_TRUE(l.LoadEncipheredWith(dir + L"\\own.dat", "own"));
  EXPECT_EQ(3, l.GetCount());
  EXPECT_EQ("last", l.GetLine(2)->text);
  ASSERT_TRUE(l.LoadEncipheredWith(dir + L"\\own.dat", "wrong"));  // no error: other bytes
  EXPECT_NE("last", l.GetLine(99) ? l.GetLine(99)->text : "");

  l.SplitLines("keep");
  EXPECT_FALSE(l.LoadEnciphered(dir + L"\\missing.dat"));
  EXPECT_EQ((Lines{"keep"}), Texts(l));
  scratch::WriteFile(dir + L"\\empty.dat", "");
  EXPECT_TRUE(l.LoadEnciphered(dir + L"\\empty.dat"));
  EXPECT_EQ(0, l.GetCount());
}

}  // namespace
