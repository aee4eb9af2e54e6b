/*
 * Checks the stream readers and writers against bytes laid out by hand and against their own
 * output, in memory and through a real file. A reader returns a bool and hands its value back by
 * reference, so the tests look at both: a full read must give the value, a short one must report
 * false. Strings are stored as a four-byte length followed by the characters.
 */
#include "assets/Stream.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TempDir.h"

namespace {

TEST(StreamReaderTest, ReadsLittleEndianValues) {
  // The fields lie in the order of the reads below: 4 + 4 + 1 + 2 + 8 bytes, then a length of 3
  // and its letters, 26 in all, so nothing may remain.
  const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xAB, 0x34, 0x12,
                           0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 3, 0, 0, 0, 'a', 'b', 'c'};
  TMemoryStream m(bytes, sizeof bytes);
  uint32_t l = 0;
  int32_t i = 0;
  uint8_t b = 0;
  uint16_t w = 0;
  double d = 0;
  std::string s;
  ASSERT_TRUE(ReadStreamLongword(m, l));
  ASSERT_TRUE(ReadStreamInteger(m, i));
  ASSERT_TRUE(ReadStreamByte(m, b));
  ASSERT_TRUE(ReadStreamWord(m, w));
  ASSERT_TRUE(ReadStreamDouble(m, d));
  ASSERT_TRUE(ReadStreamString(m, s));
  EXPECT_EQ(l, 0x12345678u);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(m.Remaining(), 0u);
}

TEST(StreamReaderTest, EveryReaderReportsAShortRead) {
  // Have is one byte short of each fixed-size value; the string gets only half of its length
  // field.
  const struct {
    const char* Name;
    size_t Have;
    std::function<bool(TStream&)> Read;
  } cases[] = {
      {"Integer", 3, [](TStream& s) { int32_t v; return ReadStreamInteger(s, v); }},
      {"Longword", 3, [](TStream& s) { uint32_t v; return ReadStreamLongword(s, v); }},
      {"Byte", 0, [](TStream& s) { uint8_t v; return ReadStreamByte(s, v); }},
      {"Word", 1, [](TStream& s) { uint16_t v; return ReadStreamWord(s, v); }},
      {"Double", 7, [](TStream& s) { double v; return ReadStreamDouble(s, v); }},
      {"StringLength", 2, [](TStream& s) { std::string v; return ReadStreamString(s, v); }},
  };
  for (const auto& c : cases) {
    TMemoryStream m(std::vector<uint8_t>(c.Have, 1));
    EXPECT_FALSE(c.Read(m)) << c.Name;
  }
}

TEST(StreamReaderTest, StringLengthsAreCheckedAgainstTheBytesLeft) {
  // A zero or negative length reads as an empty string, while 0x7FFFFFFF must be refused because
  // only 10 bytes follow.
  const struct {
    int32_t Length;
    size_t Follow;
    bool Ok;
    size_t Got;
  } cases[] = {{0, 0, true, 0}, {-7, 0, true, 0}, {5, 4, false, 0}, {5, 5, true, 5}, {0x7FFFFFFF, 10, false, 0}};
  for (const auto& c : cases) {
    TMemoryStream m;
    WriteStreamInteger(m, c.Length);
    m.Write(std::string(c.Follow, 'x').data(), c.Follow);
    m.Seek(0);
    // The old text shows that a successful read of length 0 empties the string instead of leaving
    // it alone.
    std::string s = "old";
    EXPECT_EQ(ReadStreamString(m, s), c.Ok) << c.Length;
    if (c.Ok) {
      EXPECT_EQ(s.size(), c.Got);
    }
  }
}

TEST(StreamTest, MemoryAndFileStreamsSeekReadAndWrite) {
  TempDir dir;
  const std::string name = (dir / "s.bin").string();
  {
    TFileStream f;
    ASSERT_TRUE(f.Open(name, TFileStream::TMode::fmCreate));
    ASSERT_TRUE(WriteStreamString(f, "hello"));
    ASSERT_TRUE(WriteStreamDouble(f, -0.5));
    ASSERT_TRUE(f.Finish());
  }
  TFileStream f;
  EXPECT_FALSE(f.Open((dir / "missing").string(), TFileStream::TMode::fmRead));
  ASSERT_TRUE(f.Open(name, TFileStream::TMode::fmRead));
  // 4 for the length, 5 letters and 8 for the double, which therefore starts at 9.
  EXPECT_EQ(f.Size(), 17u);
  ASSERT_TRUE(f.Seek(9));
  double d = 0;
  ASSERT_TRUE(ReadStreamDouble(f, d));
  EXPECT_EQ(d, -0.5);
  EXPECT_FALSE(ReadStreamDouble(f, d));
  ASSERT_TRUE(f.Seek(1000));
  EXPECT_EQ(f.Remaining(), 0u);

  TMemoryStream m;
  ASSERT_TRUE(m.Seek(4));
  ASSERT_TRUE(WriteStreamByte(m, 9));
  EXPECT_EQ(m.Size(), 5u) << "writing past the end extends";
  m.Seek(100);
  uint8_t b;
  EXPECT_FALSE(ReadStreamByte(m, b));
}

}  // namespace
