// Clips know their length, from generated samples or from a WAV file, and files are cached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "harness/WorldFixture.h"

using namespace eng;

namespace {

// Writes the low byte first, as RIFF files want, whatever the byte order of the host: 22050 is
// 0x5622 and goes out as 0x22, 0x56.
void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}

// A 16-bit PCM WAV file of silence.
void writeWav(const std::string& path, int rate, int channels, int frames) {
  std::ofstream out(path, std::ios::binary);
  // Two bytes for each sample of each channel, so 33075 stereo frames make 33075 * 2 * 2 = 132300
  // bytes.
  std::uint32_t data = std::uint32_t(frames * channels * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows the size field itself: 4 bytes of "WAVE", 24 for the format
  // chunk with its header and 8 for the header of the data chunk, 36 in all, then the samples.
  put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, std::uint16_t(channels));
  put32(out, std::uint32_t(rate));
  put32(out, std::uint32_t(rate * channels * 2));
  put16(out, std::uint16_t(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, data);
  for (std::uint32_t i = 0; i < data; ++i) out.put(0);
}

// A RIFF/WAVE file from its chunks, each written with the size it declares.
struct Chunk {
  std::string id;
  std::string payload;
  // The size that goes into the chunk header. It need not equal payload.size(), which is how a
  // test makes a file that lies about its contents.
  std::uint32_t declared;
};

std::string le32(std::uint32_t v) {
  return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

std::string pcmFormat(int channels, int rate) {
  const std::uint32_t block = std::uint32_t(channels) * 2;
  // The explicit lengths keep the zero bytes: built from the literal alone, the string would end
  // at the first NUL and every later field would shift.
  return std::string("\x01\x00", 2) + char(channels) + '\0' + le32(std::uint32_t(rate)) +
         le32(std::uint32_t(rate) * block) + char(block) + '\0' + std::string("\x10\x00", 2);
}

void writeRiff(const std::string& path, const std::vector<Chunk>& chunks) {
  std::string body = "WAVE";
  // The header takes the declared size and the payload goes in as it is. No padding is added, so a
  // case with an odd-sized chunk has to carry its own pad byte.
  for (const Chunk& c : chunks) body += c.id + le32(c.declared) + c.payload;
  // The outer size is the true size of the body, so only a chunk's own declared size can be wrong.
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // caller loads it.
  std::ofstream(path, std::ios::binary) << "RIFF" << le32(std::uint32_t(body.size())) << body;
}

std::string dataDir() { return std::string(WS_TEST_DATA_DIR) + "/audio/"; }

std::string tempPath(const std::string& name) {
  // The folder is shared by the tests here and is not emptied, so a file written under a name used
  // before replaces the older one.
  auto dir = std::filesystem::path(::testing::TempDir()) / "ws_audio_clip";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(AudioClipTest, GeneratedClipLength) {
  struct Row {
    size_t samples;
    int rate;
    int channels;
    double seconds;
  };
  // Samples are counted over all channels, so the length is samples / channels / rate: 88200 / 2 /
  // 44100 = 1.0 s. The empty clip must give 0.
  const std::vector<Row> rows = {{48000, 48000, 1, 1.0},
                                 {44100 * 2, 44100, 2, 1.0},
                                 {11025, 22050, 1, 0.5},
                                 {0, 48000, 1, 0.0}};
  for (const Row& r : rows) {
    auto clip = AudioClip::fromSamples("gen", std::vector<float>(r.samples), r.rate, r.channels);
    EXPECT_DOUBLE_EQ(clip->length(), r.seconds) << r.samples << " at " << r.rate;
  }
}

TEST(AudioClipTest, WavFilesKnowTheirLengthAndAreCachedByPath) {
  const std::string stereo = tempPath("stereo.wav"), mono = tempPath("mono.wav");
  // 33075 frames at 22050 Hz last 1.5 s, and the 2000 frames at 8000 Hz below last 0.25 s. Both
  // are exact in binary, hence the tight tolerance.
  writeWav(stereo, 22050, 2, 33075);
  writeWav(mono, 8000, 1, 2000);
  auto a = AudioClip::load(stereo);
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->length(), 1.5, 1e-9);
  EXPECT_EQ(a->channels(), 2);
  EXPECT_EQ(a->name(), "stereo");
  // Compares the handles, not the contents: a second load of the same path must give the very same
  // clip.
  EXPECT_EQ(AudioClip::load(stereo), a);
  auto b = AudioClip::load(mono);
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->length(), 0.25, 1e-9);
  AudioClip::clearCache();
}

TEST(AudioClipTest, OggFilesDecodeWithTheirLength) {
  // Made for this test with oggenc from a generated 440/660 Hz tone: 0.5 s, 22050 Hz, stereo.
  auto clip = AudioClip::load(dataDir() + "tone-half-second-stereo.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NEAR(clip->length(), 0.5, 0.001);
  float peak = 0;
  // Takes the absolute value so that a trough counts as much as a crest. The expected peak is 8000
  // / 32768, about 0.244, with room for what lossy coding changes.
  for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 8000.0f / 32768.0f, 0.05f);  // the tone, not silence
  // Measured at load, decoded later: the samples must match the length given before.
  EXPECT_EQ(clip->samples().size(), clip->frames() * 2);
  AudioClip::clearCache();
}

TEST(AudioClipTest, WavDataMustBeThereAndFitTheFile) {
  testing_support::LogCapture log;
  const std::string fmt = pcmFormat(2, 11025);
  // 16 bytes are four frames of two 16-bit channels, the count expected below from the one case
  // that loads.
  const std::string samples(16, '\x40');
  struct Case {
    const char* what;
    std::vector<Chunk> chunks;
    bool loads;
  };
  // The second case declares 17 bytes where 16 follow, the smallest possible overrun. In the last
  // one the LIST chunk declares 5 bytes but takes 6 with its pad byte; a reader that skipped only
  // 5 would look for the next chunk one byte too early and miss the data.
  const std::vector<Case> cases = {
      {"a data chunk declaring 3.4 GB in a file of a few bytes",
       {{"fmt ", fmt, 16}, {"data", samples, 0xc9a4f730u}}, false},
      {"a data chunk one byte longer than the file", {{"fmt ", fmt, 16}, {"data", samples, 17}}, false},
      {"an empty data chunk", {{"fmt ", fmt, 16}, {"data", "", 0}}, false},
      {"no data chunk", {{"fmt ", fmt, 16}}, false},
      {"an odd-sized chunk (padded) before the data",
       {{"fmt ", fmt, 16}, {"LIST", std::string("INFOx\0", 6), 5}, {"data", samples, 16}}, true},
  };
  for (const Case& c : cases) {
    const std::string path = tempPath("crafted.wav");
    writeRiff(path, c.chunks);
    // Every case uses the same path and so the same message. Without clearing, an error from an
    // earlier case would satisfy the check of a later one.
    log.clear();
    auto clip = AudioClip::load(path);
    // The cache goes by path and the next case rewrites this same file, so an entry left behind
    // could answer for the new contents.
    AudioClip::clearCache();
    if (c.loads) {
      ASSERT_TRUE(clip) << c.what;
      EXPECT_EQ(clip->frames(), 4u) << c.what;
      continue;
    }
    EXPECT_EQ(clip, nullptr) << c.what;
    EXPECT_TRUE(log.contains("cannot decode '" + path + "'")) << c.what;
  }
}

TEST(AudioClipTest, OggLengthComesFromTheStreamNotItsLastPageClaim) {
  // A click of a few hundredths of a second whose last page says it runs 27 hours: the old
  // decoder sized the clip's buffer from that claim (17 GB).
  testing_support::LogCapture log;
  auto clip = AudioClip::load(dataDir() + "last-page-claims-27-hours.ogg");
  ASSERT_TRUE(clip);
  EXPECT_LT(clip->length(), 0.1);
  // Samples are interleaved, so a decoded buffer holds frames times channels values. This ties the
  // length measured at load to what decoding really gives.
  EXPECT_EQ(clip->samples().size(), clip->frames() * static_cast<size_t>(clip->channels()));
  EXPECT_TRUE(log.errors().empty());
  AudioClip::clearCache();
}

TEST(AudioClipTest, CorruptOggNeverTakesTheGameDown) {
  // Found by fuzzing: the decoder used before asked for an allocation of nearly 2^64 bytes.
  testing_support::LogCapture log;
  const std::string path =
      std::string(WS_FUZZ_DIR) + "/regressions/ogg/stb-allocation-of-2-to-the-64.ogg";
  auto clip = AudioClip::load(path);
  // Both outcomes are accepted: no clip at all, or a clip that was measured but has nothing to
  // play. Asking for the samples makes a late decode happen, so it has to come before the log is
  // checked.
  if (clip) {
    EXPECT_TRUE(clip->samples().empty());
  }
  EXPECT_TRUE(log.contains("cannot decode '" + path + "'"));
  AudioClip::clearCache();
}

TEST(AudioClipTest, UnreadableFilesGiveNoClipAndAnError) {
  testing_support::LogCapture log;
  const std::string garbage = tempPath("garbage.wav"), garbageOgg = tempPath("garbage.ogg");
  std::ofstream(garbage) << "not a sound";
  std::ofstream(garbageOgg) << "OggS but not really";
  // Neither missing.ogg nor notes.txt is written here, so the list mixes absent files, files with
  // the wrong contents and a builtin name nobody registered. Each must log exactly one error,
  // neither silence nor a string of them.
  for (const std::string& p : {tempPath("missing.ogg"), garbage, garbageOgg, tempPath("notes.txt"),
                               std::string("builtin:never-registered")}) {
    log.clear();
    EXPECT_EQ(AudioClip::load(p), nullptr) << p;
    EXPECT_EQ(log.errors().size(), 1u) << p;
  }
}

}  // namespace
