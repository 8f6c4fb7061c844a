// XML documents for configuration files: elements and attributes found by name, a missing one
// told apart from an empty one, and a text that does not parse leaving nothing to read.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/XmlDocument.h"

using eng::XmlDocument;
using eng::XmlElement;

namespace {

XmlDocument parsed(const std::string& text) {
  XmlDocument doc;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns a document cannot do.
  EXPECT_TRUE(doc.parse(text)) << doc.error();
  return doc;
}

}  // namespace

TEST(XmlDocument, FindsTheFirstChildElementOfAName) {
  // A comment and a processing instruction that mention Coins come before the element and must be
  // passed over. Of the two real elements the first wins, hence 5 and not 9.
  XmlDocument doc = parsed(R"(<GameData><!-- Coins --><?Coins x?><Coins RateCoins="5"/>
      <Coins RateCoins="9"/><Other/></GameData>)");
  XmlElement coins = doc.child("GameData").child("Coins");
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins.name(), "Coins");
  EXPECT_EQ(coins.attribute("RateCoins"), "5");
}

TEST(XmlDocument, MissingIsNotEmpty) {
  XmlDocument doc = parsed(R"(<games><common mimg="" linkto="https://a.example/x"/></games>)");
  XmlElement common = doc.child("games").child("common");
  // An attribute written as mimg="" gives an optional that holds an empty string, while one that
  // is not written gives no value at all. Settings can then tell "set to nothing" from "not set".
  ASSERT_TRUE(common.attribute("mimg").has_value());
  EXPECT_EQ(*common.attribute("mimg"), "");
  EXPECT_FALSE(common.attribute("exitLink").has_value());
  EXPECT_FALSE(common.attribute("MIMG").has_value()) << "names are case-sensitive";

  XmlElement absent = doc.child("games").child("com.example.other");
  // An absent element tests false but can still be asked for children, attributes and its name,
  // each of which comes back absent or empty. That lets lookups be chained without a check at
  // every step.
  EXPECT_FALSE(absent);
  EXPECT_FALSE(absent.child("common"));
  EXPECT_FALSE(absent.attribute("mimg").has_value());
  EXPECT_EQ(absent.name(), "");
}

TEST(XmlDocument, ChildOfTheDocumentIsATopLevelElementOnly) {
  XmlDocument doc = parsed("<games><GameData/></games>");
  EXPECT_TRUE(doc.child("games"));
  EXPECT_FALSE(doc.child("GameData"));
}

TEST(XmlDocument, AttributeValuesHaveTheirEscapesAndCharactersDecoded) {
  // Both ways of writing a character beyond ASCII must end up as UTF-8: the reference &#x263A;
  // becomes the three bytes E2 98 BA, and the raw bytes C3 A9 pass through unchanged.
  XmlDocument doc = parsed(
      "<Desc RateDesc=\"Rate &amp; win &#x263A; &lt;b&gt;\" ShareDesc=\"caf\xC3\xA9\"/>");
  XmlElement desc = doc.child("Desc");
  EXPECT_EQ(desc.attribute("RateDesc"), "Rate & win \xE2\x98\xBA <b>");
  EXPECT_EQ(desc.attribute("ShareDesc"), "caf\xC3\xA9");
}

TEST(XmlDocument, UnparsableTextLeavesAnEmptyDocumentAndSaysWhere) {
  struct Case {
    const char* why;
    std::string text;
  };
  // The HTML row fails because <html> is never closed, not because of its element names. Several
  // rows open an element properly before the error, so a parser that kept what it had read so far
  // would be caught by the child() checks.
  const Case cases[] = {
      {"empty text", ""},
      {"not XML", "<html><body>404</body>"},
      {"unclosed attribute", "<GameData><Coins RateCoins=\"5/></GameData>"},
      {"mismatched end tag", "<GameData><Coins></GameData>"},
      {"text only", "just words"},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    EXPECT_FALSE(doc.parse(c.text)) << c.why;
    EXPECT_FALSE(doc.error().empty()) << c.why;
    EXPECT_NE(doc.error().find("offset"), std::string::npos) << c.why << ": " << doc.error();
    EXPECT_FALSE(doc.child("GameData")) << c.why << ": a half-read tree must not be read";
    EXPECT_FALSE(doc.child("html")) << c.why;
  }
}

TEST(XmlDocument, AFailedParseAfterAGoodOneForgetsTheOldTree) {
  XmlDocument doc = parsed("<GameData><Coins/></GameData>");
  // The broken text uses the same element name as the old one, so the next check catches both a
  // tree left over from the first parse and a partial one from the second. The good parse after it
  // must also clear the error.
  EXPECT_FALSE(doc.parse("<GameData>"));
  EXPECT_FALSE(doc.child("GameData"));
  EXPECT_TRUE(doc.parse("<games/>"));
  EXPECT_TRUE(doc.error().empty());
  EXPECT_TRUE(doc.child("games"));
}

TEST(XmlDocument, Utf16WithAByteOrderMarkReadsAsUtf8) {
  std::u16string wide = u"\uFEFF<a b=\"\u00E9\"/>";
  // The string holds 11 units of two bytes, so 22 bytes are passed on, starting with FF FE. The
  // length is given explicitly because every other byte of this text is zero.
  std::string bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);  // little-endian host
  XmlDocument doc;
  ASSERT_TRUE(doc.parse(bytes)) << doc.error();
  EXPECT_EQ(doc.child("a").attribute("b"), "\xC3\xA9");
}
