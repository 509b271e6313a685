// The automation's JSON: every string a valid JSON string, whatever a text holds.

#include "app/Json.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/JsonParse.h"

namespace {

// Bytes that are not valid UTF-8 are each replaced by U+FFFD, which is EF BF BD in UTF-8. The
// three bytes ED A0 80 therefore give three replacement characters, not one.
TEST(Json, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\ttab\r", "\"two\\nlines\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"Ça va — Привет", "\"Ça va — Привет\""},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xD0", "\"cut \xEF\xBF\xBD\""},               // a letter cut in half
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},        // an overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string quoted = app::jsonQuote(c.in);
        EXPECT_EQ(quoted, c.out);
        // Parsing the result as well shows that it is valid JSON, not just equal to the text in
        // the table.
        EXPECT_TRUE(testing_support::parseJson(quoted));
    }
}

TEST(Json, TheWriterNestsObjectsAndArraysWithCommasInPlace) {
    app::JsonWriter j;
    j.beginObject();
    j.key("a").value(1);
    j.key("list").beginArray().value("x").value(true).null().beginObject().endObject().endArray();
    // A float is written with the digits a float needs: widened to double first, it would show as
    // 0.10000000149.
    j.key("f").value(0.1f);
    j.key("d").value(2.5);
    // JSON has no way to write NaN, so the writer puts null.
    j.key("nan").value(std::nan(""));
    j.key("empty").beginArray().endArray();
    j.endObject();
    EXPECT_EQ(j.str(), "{\"a\":1,\"list\":[\"x\",true,null,{}],\"f\":0.1,\"d\":2.5,\"nan\":null,\"empty\":[]}");
    auto doc = testing_support::parseJson(j.str());
    ASSERT_TRUE(doc);
    // The four are "x", true, null and the empty object.
    EXPECT_EQ(doc->get("list")->array.size(), 4u);
}

}  // namespace
