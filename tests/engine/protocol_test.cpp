// The engine connection's own pieces without an engine: WebSocket frames both ways (lengths at the
// 7-, 16- and 64-bit borders, headers split across reads, fragments, bad frames), the upgrade's
// accept value, command-line quoting, the engine's error texts and which screencast frame is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cef_types.h"
#include "engine_process.h"
#include "frame_slot.h"
#include "websocket.h"
#include "ws_frame.h"

namespace {

using namespace engine;

// A server frame (never masked).
std::string ServerFrame(uint8_t first, const std::string& payload) {
  // The first byte holds the final-fragment bit 0x80 and the opcode in the low four bits: 0x81 is
  // a whole text message, 0x01 the start of a fragmented one.
  std::string f(1, static_cast<char>(first));
  const uint64_t n = payload.size();
  // Lengths up to 125 fit in the second byte; 126 and 127 there announce a 2-byte or 8-byte
  // length, high byte first. A payload of 126 bytes is thus written as 126, 0, 126.
  if (n < 126) {
    f += static_cast<char>(n);
  } else if (n <= 0xFFFF) {
    f += static_cast<char>(126);
    f += static_cast<char>(n >> 8);
    f += static_cast<char>(n & 0xFF);
  } else {
    f += static_cast<char>(127);
    for (int s = 56; s >= 0; s -= 8) f += static_cast<char>((n >> s) & 0xFF);
  }
  return f + payload;
}

std::string Payload(size_t n) {
  std::string s(n, '\0');
  // The pattern repeats every 26 bytes, so a lost or shifted byte shows up when payloads are
  // compared.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

TEST(WebSocketFrames, ClientFramesCarryEveryLengthMaskedAndWhole) {
  for (size_t n : {0u, 1u, 125u, 126u, 127u, 65535u, 65536u, 300000u}) {
    SCOPED_TRACE(n);
    const std::string payload = Payload(n);
    // The mask is passed in, which makes the frame predictable; it is written high byte first, so
    // mask[0] is 0x11 below.
    const std::string f = EncodeClientFrame(kWsText, payload, 0x11223344);
    const auto* p = reinterpret_cast<const uint8_t*>(f.data());
    EXPECT_EQ(p[0], 0x81);
    ASSERT_TRUE(p[1] & 0x80) << "client frames are masked";
    uint64_t len = p[1] & 0x7F;
    size_t head = 2;
    if (len == 126) len = (uint64_t{p[2]} << 8) | p[3], head = 4;
    else if (len == 127) {
      len = 0;
      for (int i = 0; i < 8; ++i) len = (len << 8) | p[2 + i];
      head = 10;
    }
    EXPECT_EQ(head, n < 126 ? 2u : n <= 0xFFFF ? 4u : 10u) << "the shortest length form";
    ASSERT_EQ(len, n);
    // The four mask bytes stand between the header and the payload: for n = 126 the frame is 4 + 4
    // + 126 = 134 bytes.
    ASSERT_EQ(f.size(), head + 4 + n);
    const uint8_t* mask = p + head;
    EXPECT_EQ(mask[0], 0x11);
    std::string back(n, '\0');
    // Masking is XOR with the four mask bytes in turn, so applying it again restores the payload.
    for (size_t i = 0; i < n; ++i) back[i] = static_cast<char>(p[head + 4 + i] ^ mask[i & 3]);
    EXPECT_EQ(back, payload);
  }
}

TEST(WebSocketFrames, ServerFramesSplitAtAnyByteComeOutWhole) {
  const std::string big = Payload(70000), mid = Payload(126), small = Payload(5);
  const std::string stream = ServerFrame(0x81, small) + ServerFrame(0x81, mid) + ServerFrame(0x82, big) +
                             ServerFrame(0x89, "ping") + ServerFrame(0x81, "");
  // The frames start at bytes 0, 7, 137, 70147 and 70153. So 1 splits the first header, 7 falls
  // between two frames, 9 parts the second frame's marker 126 from its length bytes, 140 lands
  // inside the 10-byte header of the big frame, and 70100 leaves 47 bytes of its payload for the
  // second read.
  for (size_t cut : {1u, 2u, 3u, 7u, 9u, 131u, 133u, 135u, 140u, 1000u, 70100u}) {
    SCOPED_TRACE(cut);
    WsFrameDecoder d;
    std::vector<WsMessage> out;
    ASSERT_TRUE(d.Feed(stream.data(), cut, out));
    ASSERT_TRUE(d.Feed(stream.data() + cut, stream.size() - cut, out));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].data, small);
    EXPECT_EQ(out[1].data, mid);
    EXPECT_EQ(out[2].opcode, kWsBinary);
    EXPECT_EQ(out[2].data, big);
    EXPECT_EQ(out[3].opcode, kWsPing);
    // An empty frame still counts as a message and is not dropped.
    EXPECT_EQ(out[4].data, "");
  }
  // Byte by byte.
  WsFrameDecoder d;
  std::vector<WsMessage> out;
  for (char c : stream) ASSERT_TRUE(d.Feed(&c, 1, out));
  EXPECT_EQ(out.size(), 5u);
}

TEST(WebSocketFrames, FragmentsAreJoinedAroundControlFrames) {
  WsFrameDecoder d;
  std::vector<WsMessage> out;
  // The ping comes out first, because the text message is complete only when the final fragment
  // 0x80 arrives. The joined message keeps the opcode of its first fragment, as continuations
  // carry opcode 0.
  const std::string s = ServerFrame(0x01, "one ") + ServerFrame(0x89, "p") + ServerFrame(0x00, "two ") +
                        ServerFrame(0x80, "three");
  ASSERT_TRUE(d.Feed(s.data(), s.size(), out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].opcode, kWsPing);
  EXPECT_EQ(out[1].opcode, kWsText);
  EXPECT_EQ(out[1].data, "one two three");
}

TEST(WebSocketFrames, BadFramesStopTheDecoder) {
  // In the first case the second byte 0x81 is the mask bit plus length 1, followed by a 4-byte key
  // and one masked byte. 0xC1 sets a reserved bit, and 0x09 is a ping without the final bit.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"masked server frame", std::string("\x81\x81", 2) + "abcd" + "x"},
      {"reserved bits", ServerFrame(0xC1, "x")},
      {"long control frame", ServerFrame(0x89, Payload(126))},
      {"fragmented control frame", ServerFrame(0x09, "x")},
      {"continuation without a start", ServerFrame(0x80, "x")},
      {"new message inside a fragmented one", ServerFrame(0x01, "a") + ServerFrame(0x81, "b")},
      {"unknown opcode", ServerFrame(0x83, "x")},
      {"reserved control opcode 0xB", ServerFrame(0x8B, "x")},
      {"reserved control opcode 0xF", ServerFrame(0x8F, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WsFrameDecoder d;
    std::vector<WsMessage> out;
    EXPECT_FALSE(d.Feed(c.bytes.data(), c.bytes.size(), out));
    // These two bytes are a valid empty text frame. It is refused all the same, because after a
    // bad frame the decoder cannot know where the next one starts.
    EXPECT_FALSE(d.Feed("\x81\x00", 2, out)) << "stays failed";
  }
  // The constructor argument caps the payload size: 101 bytes are one too many for a limit of 100.
  WsFrameDecoder small(100);
  std::vector<WsMessage> out;
  const std::string tooBig = ServerFrame(0x81, Payload(101));
  EXPECT_FALSE(small.Feed(tooBig.data(), tooBig.size(), out));
}

TEST(WebSocketUpgrade, AcceptValueOfTheKey) {
  // The pair is the worked example of the WebSocket standard, so the result is checked against an
  // outside value and not against the code's own output.
  EXPECT_EQ(WebSocketAcceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

// Backslashes are doubled only in front of a quote. The one at the end of the path is doubled
// because the closing quote follows it, while the one after C: stays single; two backslashes
// before a quote become five, 2 x 2 plus one to escape the quote. An empty argument needs quotes
// or it would vanish.
TEST(EngineCommandLine, ArgumentsAreQuotedAsTheyAreReadBack) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"plain", L"plain"},
      {L"", L"\"\""},
      {L"with space", L"\"with space\""},
      {L"C:\\dir with space\\", L"\"C:\\dir with space\\\\\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteArgument(c.in), c.out);
    // Read back by the system's own parser.
    std::wstring line = L"x " + QuoteArgument(c.in);
    int argc = 0;
    // The leading x takes the place of the program name, which this parser reads by different
    // rules. An argc of 2 then shows that the quoted text came back as one argument.
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(std::wstring(argv[1]), c.in);
    LocalFree(argv);
  }
}

TEST(EngineErrors, ErrorTextsGiveTheEngineCodes) {
  struct Case {
    const char* text;
    cef_errorcode_t code;
  } cases[] = {{"net::ERR_CONNECTION_REFUSED", ERR_CONNECTION_REFUSED},
               {"net::ERR_NAME_NOT_RESOLVED", ERR_NAME_NOT_RESOLVED},
               {"net::ERR_ABORTED", ERR_ABORTED},
               {"net::ERR_UNSAFE_PORT", ERR_UNSAFE_PORT},
               {"net::ERR_CERT_AUTHORITY_INVALID", ERR_CERT_AUTHORITY_INVALID},
               {"net::ERR_SOMETHING_NEW", ERR_FAILED},
               {"", ERR_FAILED},
               {"ERR_CONNECTION_REFUSED", ERR_FAILED}};
  // The net:: prefix is required, and a name that is not known gives ERR_FAILED, so an engine that
  // adds errors still yields a failure code.
  for (const auto& c : cases) EXPECT_EQ(ErrorCodeFromText(c.text), c.code) << c.text;
}

// A JPEG's start: the image marker, an application segment, then a frame header of that size.
std::string JpegOf(int width, int height, unsigned char sof = 0xC0) {
  std::string j = "\xFF\xD8\xFF\xE0";
  // The explicit length 6 keeps the leading zero byte, which would otherwise end the literal. The
  // segment's own length is also 6: two length bytes and the four letters.
  j += std::string("\x00\x06JFIF", 6);
  j += "\xFF";
  j += static_cast<char>(sof);
  j += std::string("\x00\x11\x08", 3);
  // A JPEG frame header stores height before width, high byte first: 450 becomes 01 C2.
  for (int v : {height, width}) j += static_cast<char>(v >> 8), j += static_cast<char>(v & 0xFF);
  return j + std::string(12, '\x01');
}

TEST(ScreencastFrames, TheSizeIsReadFromTheFrameHeader) {
  int w = 0, h = 0;
  ASSERT_TRUE(JpegSize(JpegOf(600, 450), &w, &h));
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 450);
  ASSERT_TRUE(JpegSize(JpegOf(1280, 2, 0xC2), &w, &h)) << "progressive";
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 2);
  // Cutting at 14 bytes keeps the start marker (2), the application segment (8), the frame marker
  // (2) and its length (2), so the size itself is missing. The last sample ends right after it
  // starts.
  for (const std::string& bad : {std::string(), std::string("\xFF\xD8"), JpegOf(600, 450).substr(0, 14),
                                 std::string("GIF89a"), std::string("\xFF\xD8\xFF\xD9")}) {
    EXPECT_FALSE(JpegSize(bad, &w, &h)) << bad.size() << " bytes";
  }
}

// Frames offered by the reader and taken by the control in a given order, around restarts that ask
// for a new size: the control ends showing the newest frame of the size asked for, and every frame
// it never shows is acknowledged at once.
TEST(ScreencastFrames, AFrameOfTheOldSizeAfterARestartIsLeftOut) {
  // The cases fix one rule: a frame of another size is shown until one of the expected size has
  // been offered since the last Expect, and is left out after that. This is why 499x374 still
  // appears when 500x375 was asked for.
  enum Op { kExpect, kOffer, kTake };
  struct Step {
    Op op;
    int width = 0, height = 0, session = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string shown;      // the size of the frame the control shows at the end
    std::vector<int> acks;  // sessions acknowledged by the reader (frames not shown)
    int notices;            // frame-ready notices
  } cases[] = {
      {"taken one by one", {{kExpect, 400, 300}, {kOffer, 400, 300, 1}, {kTake}, {kOffer, 400, 300, 1}, {kTake}},
       "400x300", {}, 2},
      {"a newer frame replaces a waiting one", {{kExpect, 400, 300}, {kOffer, 400, 300, 1}, {kOffer, 400, 300, 1}, {kTake}},
       "400x300", {1}, 1},
      // Seen from the engine: the old stream's frame is encoded late and comes after the new one's
      // first, under the new session.
      {"an old-size frame after the new size was shown",
       {{kExpect, 600, 450}, {kOffer, 600, 450, 1}, {kTake}, {kExpect, 400, 300}, {kOffer, 400, 300, 2}, {kTake},
        {kOffer, 600, 450, 2}, {kTake}},
       "400x300", {2}, 2},
      {"an old-size frame after the new size waits",
       {{kExpect, 400, 300}, {kOffer, 400, 300, 2}, {kOffer, 600, 450, 2}, {kTake}}, "400x300", {2}, 1},
      {"an old-size frame before the new size",
       {{kExpect, 400, 300}, {kOffer, 600, 450, 2}, {kTake}, {kOffer, 400, 300, 2}, {kTake}}, "400x300", {}, 2},
      {"frames never of the size asked for are all shown",
       {{kExpect, 500, 375}, {kOffer, 499, 374, 1}, {kTake}, {kOffer, 499, 374, 1}, {kTake}}, "499x374", {}, 2},
      {"a new size asked for takes its frames again",
       {{kExpect, 400, 300}, {kOffer, 400, 300, 1}, {kTake}, {kExpect, 600, 450}, {kOffer, 600, 450, 2}, {kTake}},
       "600x450", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameSlot slot;
    std::string shown;
    std::vector<int> acks;
    int notices = 0;
    for (const Step& step : c.steps) {
      if (step.op == kExpect) {
        slot.Expect(step.width, step.height);
      } else if (step.op == kOffer) {
        const FrameSlot::Put put = slot.Offer(JpegOf(step.width, step.height), step.session);
        // An ack of 0 means there is nothing to acknowledge, which is why the sessions in the
        // steps start at 1.
        if (put.ack) acks.push_back(put.ack);
        // Replacing a waiting frame adds no notice, since the one already given has not been used
        // up by a Take; two offers before one Take count as 1.
        notices += put.notify;
      } else {
        std::string jpeg;
        int session = 0, w = 0, h = 0;
        // When Take finds nothing, shown keeps its value, as a control would keep its last
        // picture. In the late 600x450 case the final Take fails and 400x300 remains.
        if (slot.Take(&jpeg, &session) && JpegSize(jpeg, &w, &h)) shown = std::to_string(w) + "x" + std::to_string(h);
      }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(acks, c.acks);
    EXPECT_EQ(notices, c.notices);
    std::string none;
    int session = 0;
    EXPECT_FALSE(slot.Take(&none, &session)) << "nothing is left waiting";
  }
}

}  // namespace
