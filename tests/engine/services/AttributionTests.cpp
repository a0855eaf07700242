/*
 * Checks the app token from its source to its use: which text counts as well formed, whether the
 * application's default or an environment variable supplies it, how it is masked, and what
 * Attribution does with it. Resolve only chooses a token; Start is what refuses a malformed one.
 * The last tests run Start against a real file and a captured log, to show that a good token
 * appears in its masked form alone and a malformed one leaves no event.
 */
#include "ServiceFiles.hpp"
#include "core/Log.hpp"
#include "services/Attribution.hpp"
#include "services/AttributionToken.hpp"

#include <map>
#include <regex>
#include <set>

namespace {

using Kiln::AttributionConfig;
using Kiln::AttributionToken;
using Kiln::LogCapture;
using Kiln::LogLevel;

TEST(AttributionToken, FormTable) {
    // The cases amount to exactly twelve bytes, each a lower-case ASCII letter or a digit. Length
    // is counted in bytes, and the string with a zero byte is built with an explicit length,
    // because a plain literal would end at the zero and fail for being short instead.
    const std::pair<std::string, bool> cases[] = {
        {"k3v9x2m4q8w1", true},
        {"abcdefghijkl", true},
        {"012345678901", true},
        {"k3v9x2m4q8w", false},   // 11
        {"k3v9x2m4q8w1a", false}, // 13
        {"", false},
        {"K3v9x2m4q8w1", false}, // uppercase
        {"k3v9x2m4q8w-", false},
        {"k3v9x2m4q8w ", false},
        {" k3v9x2m4q8w", false},
        {std::string("k3v9x2m4q8w\0", 12), false},
        {"k3v9x2m4q\xc3\xa9w", false}, // 12 bytes, one of them a non-ASCII letter
    };
    for (const auto& [token, wellFormed] : cases) {
        EXPECT_EQ(AttributionToken::IsWellFormed(token), wellFormed) << "'" << token << "'";
    }
}

// An application's token setting: its default, and the variable that overrides it.
Kiln::ApplicationIdentity SampleApp() {
    Kiln::ApplicationIdentity app;
    app.attributionToken = "s4mp1e0t0ken";
    app.attributionTokenVariable = "SAMPLE_ATTRIBUTION_TOKEN";
    return app;
}

TEST(AttributionToken, EnvironmentOverridesTheApplicationsDefaultWhenSet) {
    const std::string buildDefault = SampleApp().attributionToken;
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, buildDefault},
        {"", buildDefault}, // set but empty counts as not set
        {"zzzz00001111", "zzzz00001111"},
        {"NOT-A-TOKEN", "NOT-A-TOKEN"}, // handed on as it is; Start refuses it
    };
    for (const auto& [given, expected] : cases) {
        // Lambdas can capture structured bindings only from C++20 on, so the lookup captures this
        // plain reference instead.
        const std::optional<std::string>& value = given;
        std::vector<std::string> asked;
        const auto lookup = [&](std::string_view name) {
            asked.emplace_back(name);
            return value;
        };
        EXPECT_EQ(AttributionToken::Resolve(SampleApp(), lookup), expected);
        // The variable is asked for once and by its exact name, also when the default wins in the
        // end.
        EXPECT_EQ(asked, std::vector<std::string>{"SAMPLE_ATTRIBUTION_TOKEN"});
    }
}

TEST(AttributionToken, AnApplicationWithoutVariableKeepsItsDefault) {
    Kiln::ApplicationIdentity app = SampleApp();
    app.attributionTokenVariable.clear();
    bool asked = false;
    // Answers with a well-formed token, so a Resolve that asked anyway would show in the result as
    // well as in the flag.
    const auto lookup = [&](std::string_view) -> std::optional<std::string> {
        asked = true;
        return "zzzz00001111";
    };
    EXPECT_EQ(AttributionToken::Resolve(app, lookup), "s4mp1e0t0ken");
    EXPECT_FALSE(asked);
}

TEST(AttributionToken, MaskedShowsNoCharacterYetTellsTokensApart) {
    const std::string token = "k3v9x2m4q8w1";
    // Four asterisks, a hash sign and four lower-case hex digits, whatever the token's length; the
    // empty and short texts below must give the same shape.
    const std::regex maskedForm(R"(\*\*\*\*#[0-9a-f]{4})");
    const std::string masked = AttributionToken::Masked(token);
    EXPECT_TRUE(std::regex_match(masked, maskedForm)) << masked;
    EXPECT_EQ(AttributionToken::Masked(token), masked) << "the same token, the same form";
    for (const char* end : {"k3", "w1"}) {
        EXPECT_EQ(masked.find(end), std::string::npos) << "the ends are no longer shown";
    }
    // Tokens one character apart, wherever it is (so also those sharing both ends), all look different.
    std::set<std::string> forms{masked};
    for (std::size_t i = 0; i < token.size(); ++i) {
        std::string other = token;
        // Picks b where the character is already a, so that each round really changes the token.
        // The twelve variants and the original must give 13 different forms; a change to the
        // masking can make two of them meet.
        other[i] = other[i] == 'a' ? 'b' : 'a';
        forms.insert(AttributionToken::Masked(other));
    }
    EXPECT_EQ(forms.size(), token.size() + 1);
    for (const char* notAToken : {"", "short"}) {
        EXPECT_TRUE(std::regex_match(AttributionToken::Masked(notAToken), maskedForm)) << notAToken;
    }
}

class AttributionStart : public KilnTests::ServiceFiles {
protected:
    // Only the token varies between tests; the other settings stay fixed, so a refusal can only
    // come from the token.
    static AttributionConfig Config(std::string token) {
        return {std::move(token), Kiln::AttributionEnvironment::Production, true,
                Kiln::AttributionLogLevel::Info, true};
    }
};

TEST_F(AttributionStart, TokenNeverAppearsInTheFileOrTheLog) {
    const std::string token = "q8w1k3v9x2m4";
    const auto file = folder / "analytics.jsonl";
    LogCapture log;
    {
        // The block ends the sink's life before the file is read, so the text checked below is
        // complete.
        Kiln::AnalyticsSink sink(file);
        Kiln::Attribution attribution(sink);
        EXPECT_TRUE(attribution.Start(Config(token)));
        EXPECT_TRUE(attribution.IsStarted());
        ASSERT_EQ(sink.Events().size(), 1u);
        EXPECT_EQ(sink.Events()[0].fields["appToken"], AttributionToken::Masked(token));
        EXPECT_EQ(sink.Events()[0].ToJson().dump().find(token), std::string::npos);
    }
    const std::string written = ReadAll(file);
    // The masked form must be there, otherwise the searches below would also pass on an empty
    // file.
    EXPECT_NE(written.find("\"appToken\":\"" + AttributionToken::Masked(token) + "\""), std::string::npos)
        << written;
    // Besides the whole token, looks for forms that show its ends: for this token "q8****" and
    // "****m4".
    for (const std::string& piece : {token, token.substr(0, 2) + "****", "****" + token.substr(10)}) {
        EXPECT_EQ(written.find(piece), std::string::npos) << piece;
    }
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
    }
}

TEST_F(AttributionStart, MalformedTokenWarnsOnceAndSkipsAttribution) {
    // In turn: upper case, eleven characters, sixteen characters, and nothing at all.
    for (const std::string token : {"Q8W1K3V9X2M4", "q8w1k3v9x2m", "q8w1k3v9x2m4q8w1", ""}) {
        SCOPED_TRACE(token);
        const auto file = folder / "analytics.jsonl";
        // The four rounds share one folder and the sink appends to an existing file, so each round
        // starts by removing it.
        std::filesystem::remove(file);
        LogCapture log;
        Kiln::AnalyticsSink sink(file);
        Kiln::Attribution attribution(sink);
        EXPECT_FALSE(attribution.Start(Config(token)));
        EXPECT_FALSE(attribution.IsStarted());
        EXPECT_TRUE(sink.Events().empty());
        // Exactly one entry of any level. The assertion also guards the indexing that follows.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("Attribution app token is malformed", LogLevel::Warning));
        // An empty string is found at position 0 of any text, so the search would fail for the
        // empty token without saying anything about the message.
        if (!token.empty()) {
            EXPECT_EQ(log.Entries()[0].message.find(token), std::string::npos);
            EXPECT_EQ(log.Entries()[0].message.find(token.substr(0, 2) + "****"), std::string::npos);
        }
        EXPECT_EQ(ReadAll(file), "");
    }
}

} // namespace
