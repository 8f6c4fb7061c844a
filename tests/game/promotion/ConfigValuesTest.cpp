// The value forms of the remote configuration: the strict number grammar, lists that keep the
// pieces read before a fault, pop-up texts, links, and values made fit for one log line.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "game/promotion/ConfigValues.h"

namespace config = game::config;

namespace {

// One text read both ways. A double holds each int32 exactly, so the cast back to int in
// expectNumbers loses nothing.
struct NumberCase {
  const char* text;
  std::optional<double> whole;    // as an int32; nullopt: does not read
  std::optional<double> decimal;  // as a decimal in -1e9..1e9
};

// Each side of the int32 limit has a row: 2147483647 reads, and one more gives nullopt instead of
// wrapping or being clamped. Leading zeros do not mean octal, so 007 is 7.
const NumberCase kNumbers[] = {
    {"90", 90, 90},
    {"0", 0, 0},
    {"-5", -5, -5},
    {"007", 7, 7},
    {"2.5", std::nullopt, 2.5},
    {"-0.25", std::nullopt, -0.25},
    {"2147483647", 2147483647, std::nullopt},  // past the decimal range of the table
    {"2147483648", std::nullopt, std::nullopt},  // past int32; past the decimal range too
    {"-2147483648", -2147483648.0, std::nullopt},
    {"99999999999999999999", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"+5", std::nullopt, std::nullopt},
    {" 5", std::nullopt, std::nullopt},
    {"5 ", std::nullopt, std::nullopt},
    {"2,5", std::nullopt, std::nullopt},  // a comma is nobody's decimal point here
    {"2.", std::nullopt, std::nullopt},
    {".5", std::nullopt, std::nullopt},
    {"1e3", std::nullopt, std::nullopt},
    {"1E3", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"-inf", std::nullopt, std::nullopt},
    {"Infinity", std::nullopt, std::nullopt},
    {"1.2.3", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
};

// Two tests share this, so the same table holds under the default locale and under one with a
// decimal comma.
void expectNumbers() {
  for (const NumberCase& c : kNumbers) {
    std::optional<int> w = config::int32(c.text);
    // The quotes make an empty text or a stray space visible in a failure message.
    EXPECT_EQ(w.has_value(), c.whole.has_value()) << '"' << c.text << '"';
    // A failed EXPECT does not stop the test, so both sides are checked before either optional is
    // dereferenced.
    if (w && c.whole) {
      EXPECT_EQ(*w, static_cast<int>(*c.whole)) << c.text;
    }
    std::optional<float> d = config::decimal(c.text, -1e9f, 1e9f);
    EXPECT_EQ(d.has_value(), c.decimal.has_value()) << '"' << c.text << '"';
    if (d && c.decimal) {
      EXPECT_FLOAT_EQ(*d, static_cast<float>(*c.decimal)) << c.text;
    }
  }
}

}  // namespace

TEST(ConfigNumbers, GrammarIsStrictPlainDecimal) { expectNumbers(); }

TEST(ConfigNumbers, ReadTheSameUnderACommaDecimalLocale) {
  // A device set to a language that writes 2,5 must still read "2.5" as two and a half.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // A later setlocale call may overwrite the string that this pointer refers to, so the name is
  // copied before the locale changes.
  std::string saved = previous ? previous : "C";
  // The French locale is tried only when the German one is missing. A failed setlocale leaves the
  // locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  expectNumbers();
  // The locale belongs to the whole process; left changed, it would carry over into the tests that
  // run next.
  std::setlocale(LC_ALL, saved.c_str());
}

// A number out of range gives nullopt just as malformed text does, and both ends of a range are
// included. 601 is too long for a page delay but reads as an AdDelay, while 600.0 reads as a page
// delay only, because the whole-number grammar takes no decimal point.
TEST(ConfigNumbers, RangesCountAsPartOfReading) {
  struct Case {
    const char* text;
    bool delayReads;    // a page delay, 0..600 s
    bool adDelayReads;  // AdDelay, 0..3600 s
    bool coinsReads;    // 0..1,000,000
  };
  const Case cases[] = {
      {"0", true, true, true},
      {"600", true, true, true},
      {"600.0", true, false, false},
      {"600.5", false, false, false},
      {"601", false, true, true},
      {"3600", false, true, true},
      {"3601", false, false, true},
      {"1000000", false, false, true},
      {"1000001", false, false, false},
      {"-1", false, false, false},
      {"-0.5", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config::decimal(c.text, 0, config::kMaxPageDelay).has_value(), c.delayReads) << c.text;
    EXPECT_EQ(config::wholeNumber(c.text, 0, config::kMaxAdDelay).has_value(), c.adDelayReads) << c.text;
    EXPECT_EQ(config::wholeNumber(c.text, 0, config::kMaxCoins).has_value(), c.coinsReads) << c.text;
  }
}

// A fault makes the result false but leaves the numbers before it in the output, so callers can
// meet a false result with a partly filled list.
TEST(ConfigLists, KeepThePiecesReadBeforeAFault) {
  struct Case {
    const char* text;
    bool reads;
    std::vector<int> kept;
  };
  // An empty text is a list of no numbers and reads, but an empty piece is a fault: 3_7_ keeps 3
  // and 7, then fails on the nothing after the last underscore. A comma does not separate, so 3,7
  // is one bad piece and keeps nothing.
  const Case cases[] = {
      {"3_7_12", true, {3, 7, 12}},
      {"5", true, {5}},
      {"", true, {}},
      {"0_2_0_1", true, {0, 2, 0, 1}},
      {"-1_4", true, {-1, 4}},
      {"3_x_12", false, {3}},
      {"3__12", false, {3}},
      {"3_7_", false, {3, 7}},
      {"_3", false, {}},
      {"3_2.5", false, {3}},
      {"1_99999999999", false, {1}},
      {"3,7", false, {}},
  };
  for (const Case& c : cases) {
    // A new vector for each row keeps one row's numbers out of the next comparison.
    std::vector<int> out;
    EXPECT_EQ(config::appendIntList(c.text, out), c.reads) << c.text;
    EXPECT_EQ(out, c.kept) << c.text;
  }
}

TEST(ConfigLists, ATakerCanStopTheList) {
  std::vector<int> taken;
  // The callback takes 1 and 2, then returns false at 3 because two are already held. That refusal
  // makes readIntList return false, as a malformed piece would.
  bool read = config::readIntList("1_2_3_4", [&](int v) {
    if (taken.size() == 2) return false;
    taken.push_back(v);
    return true;
  });
  EXPECT_FALSE(read);
  EXPECT_EQ(taken, (std::vector<int>{1, 2}));
}

TEST(ConfigLists, PushIdentifiersAreTheFirstTwoPieces) {
  using Pair = std::pair<std::string, std::string>;
  // One underscore is enough, and either piece may be empty. A third piece is dropped, so a_b_c
  // gives a and b, while a text with no underscore gives nullopt rather than a pair with an empty
  // half.
  EXPECT_EQ(config::twoPieces("app-id_1234"), Pair("app-id", "1234"));
  EXPECT_EQ(config::twoPieces("app_"), Pair("app", ""));
  EXPECT_EQ(config::twoPieces("_1234"), Pair("", "1234"));
  EXPECT_EQ(config::twoPieces("a_b_c"), Pair("a", "b"));
  EXPECT_EQ(config::twoPieces("no-underscore"), std::nullopt);
  EXPECT_EQ(config::twoPieces(""), std::nullopt);
}

TEST(ConfigTexts, AreWellFormedUtf8CutTo500Characters) {
  EXPECT_EQ(config::displayText("Rate us & get <b>100</b> coins!"), "Rate us & get <b>100</b> coins!");
  EXPECT_EQ(config::displayText(""), "");
  EXPECT_EQ(config::displayText("line one\nline two"), "line one\nline two");

  std::string accents;  // 600 two-byte characters: cut after 500 characters, 1000 bytes
  for (int i = 0; i < 600; ++i) accents += "\xC3\xA9";
  std::optional<std::string> cut = config::displayText(accents);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size(), 1000u);
  // Exactly 500 characters pass unchanged. With the four-byte character as number 501, all four of
  // its bytes must go, since keeping some would leave malformed UTF-8.
  std::string exact(500, 'a');
  EXPECT_EQ(config::displayText(exact), exact);
  EXPECT_EQ(config::displayText(exact + "\xF0\x9F\x98\x80"), exact) << "a four-byte character past the cut";

  const char* malformed[] = {
      "\xC3",              // cut short
      "\xC3\x28",          // bad continuation
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong, three bytes
      "\xED\xA0\x80",      // a UTF-16 surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",
      "\x80",
  };
  // The valid start shows that one bad sequence refuses the whole text; unlike the lists, nothing
  // read before the fault is kept.
  for (const char* m : malformed) EXPECT_EQ(config::displayText(std::string("ok ") + m), std::nullopt) << m;
  EXPECT_EQ(config::displayText(std::string(600, 'a') + "\xFF"), std::nullopt)
      << "checked in full, even past the cut";
}

TEST(ConfigLinks, ClickLinksAreAbsoluteHttpsOrMarket) {
  struct Case {
    std::string text;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"market://details?id=com.example.game", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"", true},  // none
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"games/page.html", false},
      {"//example.com/page", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\nx", false},
      {"https://", false},
      {"https://example.com/" + std::string(config::kMaxLinkLength - 20, 'a'), true},
      {"https://example.com/" + std::string(config::kMaxLinkLength, 'a'), false},
  };
  for (const Case& c : cases) {
    std::optional<std::string> link = config::clickLink(c.text);
    EXPECT_EQ(link.has_value(), c.reads) << c.text;
    if (link) {
      EXPECT_EQ(*link, c.text) << "a link is stored as written, never cut";
    }
  }
}

TEST(ConfigLinks, ImageLinksMayBeRelativeToTheirFile) {
  const std::string file = "file:///game/content/ads2018/allcomman.xml";
  const std::string web = "https://cdn.example.com/ads2018/allcomman.xml";
  struct Case {
    std::string text;
    const std::string* base;
    std::optional<std::string> address;
  };
  // A relative link replaces the last part of its base address, and ../ climbs one folder more, so
  // ../shared/a.png leaves ads2018. An absolute http or https link ignores the base. A file
  // address comes out only for a relative link whose base is itself a file; written out in full it
  // is refused, and so is market, which clickLink accepts.
  const std::vector<Case> cases = {
      {"images/mg1.png", &file, "file:///game/content/ads2018/images/mg1.png"},
      {"images/mg1.png", &web, "https://cdn.example.com/ads2018/images/mg1.png"},
      {"../shared/a.png", &web, "https://cdn.example.com/shared/a.png"},
      {"https://img.example.com/a.png", &file, "https://img.example.com/a.png"},
      {"http://127.0.0.1:8080/a.png", &web, "http://127.0.0.1:8080/a.png"},  // the web system decides
      {"", &web, ""},
      {"file:///etc/passwd", &web, std::nullopt},
      {"javascript:alert(1)", &web, std::nullopt},
      {"data:image/png;base64,AAAA", &web, std::nullopt},
      {"market://details?id=x", &web, std::nullopt},
      {"images/a b.png", &web, std::nullopt},
      {"images/" + std::string(config::kMaxLinkLength, 'a') + ".png", &web, std::nullopt},
  };
  // Whole optionals are compared, so an empty link, which gives an empty address, stays distinct
  // from a refused one, which gives nullopt.
  for (const Case& c : cases) EXPECT_EQ(config::imageLink(c.text, *c.base), c.address) << c.text;
}

TEST(ConfigLog, LineBreaksAreEscaped) {
  // Each carriage return or line feed becomes a backslash and a letter, so text with three breaks
  // still fills a single log line.
  EXPECT_EQ(config::forLog("404 Not Found\r\nServer: x\nend"), "404 Not Found\\r\\nServer: x\\nend");
  EXPECT_EQ(config::forLog("plain"), "plain");
}
