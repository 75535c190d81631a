// The status-line reader against the window kit's own renderings: it names a text only when the
// capture clearly shows that text, never on a tie, a blank line or an empty capture.
#include <gtest/gtest.h>

#include <string>

#include "status_text_reader.h"

namespace e2e {
namespace {

class StatusTextReading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { reader_ = new StatusTextReader(); }
  static void TearDownTestSuite() {
    delete reader_;
    reader_ = nullptr;
  }
  static StatusTextReader* reader_;
};
StatusTextReader* StatusTextReading::reader_ = nullptr;

constexpr double kScales[] = {1.0, 1.5};

// `a` with every `step`-th of the pixels in which it differs from `b` taken from `b`, starting at
// the `phase`-th.
Pixels Blend(const Pixels& a, const Pixels& b, int step, int phase = 0) {
  Pixels out = a;
  int n = 0;
  for (size_t i = 0; i < out.colors.size() && i < b.colors.size(); ++i) {
    if (DifferentPixels(Pixels{1, 1, {a.colors[i]}}, Pixels{1, 1, {b.colors[i]}}) == 0) continue;
    if (n++ % step == phase) out.colors[i] = b.colors[i];
  }
  return out;
}

TEST_F(StatusTextReading, EachKnownTextReadsAsItselfAtEachScale) {
  for (double scale : kScales) {
    for (const char* text : status::kAll) {
      const StatusReading r = reader_->Read(reader_->Render(text, scale), scale);
      EXPECT_EQ(r.text, text) << "scale " << scale << ": " << r.Describe();
      EXPECT_EQ(r.differing, 0) << text;
    }
  }
}

TEST_F(StatusTextReading, AKnownTextWithAFewWrongPixelsStillReads) {
  for (double scale : kScales) {
    const Pixels blank = reader_->Render(nullptr, scale);
    for (const char* text : status::kAll) {
      // One in twenty of the text's own pixels lost, as a capture of a slightly different
      // rendering might.
      const StatusReading r = reader_->Read(Blend(reader_->Render(text, scale), blank, 20), scale);
      EXPECT_EQ(r.text, text) << "scale " << scale << ": " << r.Describe();
    }
  }
}

TEST_F(StatusTextReading, NothingIsReadWhereNoKnownTextIsClearlyShown) {
  const double scale = 1.0;
  const Pixels blank = reader_->Render(nullptr, scale);
  const Pixels succeeded = reader_->Render(status::kUninstalled, scale);
  const Pixels failed = reader_->Render(status::kUninstallFailed, scale);
  Pixels seeThrough = blank;
  for (auto& c : seeThrough.colors) c = Pixels::kSeeThrough;
  Pixels narrower = succeeded;
  narrower.width -= 1;
  narrower.colors.resize(static_cast<size_t>(narrower.width) * narrower.height);

  const struct {
    const char* name;
    Pixels capture;
  } cases[] = {
      {"a line without text", blank},
      {"an empty capture", Pixels{}},
      {"a capture without a single comparable pixel", seeThrough},
      {"a capture of another size", narrower},
      {"halfway between two texts", Blend(succeeded, failed, 2)},
      {"a third of the way between two texts", Blend(succeeded, failed, 3)},
      {"a text the line never shows", reader_->Render("卸载", scale)},
      {"another text the line never shows", reader_->Render("下载成功", scale)},
  };
  for (const auto& c : cases) {
    const StatusReading r = reader_->Read(c.capture, scale);
    EXPECT_EQ(r.text, "") << c.name << ": " << r.Describe();
  }
}

}  // namespace
}  // namespace e2e
