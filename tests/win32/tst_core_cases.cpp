// The toolkit-free core as a Windows program, over the same case tables as the Qt Test suites:
// run-time functions, string lists, the text splitter, the catalogue expansion, the text
// encodings and the system's own ANSI code page, the rules of the form engine and the story
// search.
#include "CatalogueExpansion.h"
#include "Check.h"
#include "Classes.h"
#include "StoryText.h"
#include "SysUtils.h"
#include "TextEncoding.h"
#include "Unit_Qelm_Function.h"
#include "cases/CatalogueCases.h"
#include "cases/LayoutCases.h"
#include "cases/PlacementCases.h"
#include "cases/SplitTextCases.h"
#include "cases/StorySearchCases.h"
#include "cases/SysUtilsCases.h"
#include "cases/TextFileCases.h"
#include "cases/TypeAheadCases.h"

#include <string>

namespace {

// Runs check on every case of table, each as a test case of its own.
template <class Case, size_t Count, class Check>
void eachCase(const char *group, const Case (&table)[Count], Check &&check)
{
    for (const Case &c : table)
        check::run((std::string(group) + ": " + c.name).c_str(), [&] { check(c); });
}

void runtimeFunctions()
{
    using namespace SysUtilsCases;
    eachCase("StrToInt accepts", strToIntAccepted, [](const Number &c) { CHECK_EQUAL(StrToInt(c.text), c.value); });
    eachCase("StrToInt rejects", strToIntRejected,
             [](const Text &c) { CHECK(check::throws<EConvertError>([&] { StrToInt(c.text); })); });
    eachCase("IntToStr", SysUtilsCases::intToStr, [](const Number &c) { CHECK_EQUAL(IntToStr(c.value), c.text); });
    eachCase("StringReplaceAll", stringReplaceAll, [](const Replacement &c) {
        CHECK_EQUAL(StringReplaceAll(c.text, c.pattern, c.replacement), c.result);
    });
    eachCase("Pos", pos, [](const Position &c) { CHECK_EQUAL(Pos(c.sub, c.text), c.position); });
    eachCase("ExtractFileDir", extractFileDir,
             [](const FileDir &c) { CHECK_EQUAL(ExtractFileDir(c.fileName), c.dir); });
    eachCase("list index error", badListIndices, [](const Index &c) {
        TStringList list({u"a", u"b"});
        try {
            list.Strings(c.index);
            CHECK(!"no error");
        } catch (const EListError &error) {
            CHECK_EQUAL(error.Message(), u"List index out of bounds (" + IntToStr(c.index) + u")");
        }
    });
}

void splitterAndCatalogue()
{
    eachCase("SplitText", SplitTextCases::splits,
             [](const SplitTextCases::Split &c) { CHECK_EQUAL(SplitText(c.text, c.delimiter)->Rows(), c.pieces); });

    using namespace CatalogueCases;
    const std::vector<String> builtIn = BuiltInCatalogue();
    TStringList titles;
    TStringList keys;
    ExpandCatalogue(TStringList(builtIn), titles, keys);
    check::run("the built-in catalogue expands to 631 rows", [&] {
        CHECK_EQUAL(builtIn.size(), size_t(632));
        CHECK_EQUAL(titles.Count(), 631);
        CHECK_EQUAL(keys.Count(), 631);
    });
    eachCase("built-in catalogue", fixedEntries,
             [&](const FixedEntry &c) { CHECK_EQUAL(builtIn.at(size_t(c.position)), c.entry); });
    eachCase("expanded", expandedRows, [&](const ExpandedRow &c) {
        CHECK_EQUAL(titles.Strings(c.row), c.title);
        CHECK_EQUAL(keys.Strings(c.row), c.key);
    });
    eachCase("expansion", expansions, [](const Expansion &c) {
        TStringList expandedTitles;
        TStringList expandedKeys;
        String error;
        try {
            ExpandCatalogue(TStringList(c.catalogue), expandedTitles, expandedKeys);
        } catch (const EListError &listError) {
            error = listError.Message();
        }
        CHECK_EQUAL(expandedTitles.Rows(), c.titles);
        CHECK_EQUAL(expandedKeys.Rows(), c.keys);
        CHECK_EQUAL(error, c.error);
    });
}

void textEncodings()
{
    using namespace TextFileCases;
    eachCase("decode", decodings, [](const Decoding &c) {
        SetAnsiCodePage("windows-1252");
        const DecodedText decoded = DecodeLines(c.bytes);
        CHECK_EQUAL(decoded.text, c.text);
        CHECK_EQUAL(decoded.encoding, c.encoding);
    });
    eachCase("encode", encodings, [](const Encoding &c) {
        SetAnsiCodePage(c.ansiCodePage);
        CHECK_EQUAL(EncodeText(u"630", c.encoding), c.bytes);
    });
    eachCase("decode with a UTF-8 ANSI code page", utf8Ansi, [](const Utf8Ansi &c) {
        SetAnsiCodePage("UTF-8");
        const DecodedText decoded = DecodeLines(c.bytes);
        CHECK_EQUAL(decoded.text, c.text);
        CHECK_EQUAL(decoded.encoding, TextEncoding::Ansi);
    });
    check::run("the system's ANSI code page is the one Windows reports", [] {
        SetAnsiCodePage(std::string());
        const UINT codePage = GetACP();
        CHECK_EQUAL(SystemAnsiCodePage(), codePage == CP_UTF8 ? std::string("UTF-8") : "windows-" + std::to_string(codePage));
        // A single-byte or double-byte code page writes the digits alone; UTF-8 marks them.
        CHECK_EQUAL(EncodeText(u"630", TextEncoding::Ansi), std::string(codePage == CP_UTF8 ? "\xEF\xBB\xBF" "630" : "630"));
        CHECK_EQUAL(DecodeLines("5\n").text, String(u"5\r\n"));
    });
}

void checkRect(const TRect &actual, const TRect &expected)
{
    CHECK_EQUAL(actual.left, expected.left);
    CHECK_EQUAL(actual.top, expected.top);
    CHECK_EQUAL(actual.right, expected.right);
    CHECK_EQUAL(actual.bottom, expected.bottom);
}

template <class Item>
void checkList(const std::vector<Item> &actual, const std::vector<Item> &expected)
{
    CHECK_EQUAL(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        CHECK_EQUAL(actual[i], expected[i]);
}

void formRules()
{
    eachCase("form settings", LayoutCases::forms, [](const LayoutCases::Form &c) {
        TFormSettings settings;
        for (const TLayoutProperty &property : c.properties)
            TakeFormProperty(settings, property);
        CHECK_EQUAL(LayoutCases::Describe(settings), c.settings);
    });
    eachCase("form settings rejected", LayoutCases::rejectedFormProperties, [](const LayoutCases::Rejected &c) {
        TFormSettings settings;
        CHECK(check::throws<EPropertyError>([&] { TakeFormProperty(settings, c.property); }));
    });
    eachCase("control place", LayoutCases::places, [](const LayoutCases::Place &c) {
        TControlPlace place;
        for (const TLayoutProperty &property : c.properties)
            CHECK(TakePlaceProperty(place, property));
        CHECK_EQUAL(LayoutCases::Describe(place), c.place);
        CHECK(!TakePlaceProperty(place, {"Caption", "Left"}));
    });
    eachCase("control place rejected", LayoutCases::rejectedPlaces, [](const LayoutCases::Rejected &c) {
        TControlPlace place;
        CHECK(check::throws<EPropertyError>([&] { TakePlaceProperty(place, c.property); }));
    });

    using namespace PlacementCases;
    eachCase("aligned places", alignments, [](const Alignment &c) {
        const std::vector<TRect> places = AlignedPlaces(c.area, c.controls);
        CHECK_EQUAL(places.size(), c.places.size());
        for (size_t i = 0; i < places.size() && i < c.places.size(); ++i)
            checkRect(places[i], c.places[i]);
    });
    eachCase("centred on the desktop", centrings, [](const Centring &c) {
        const TPoint position = DesktopCentredPosition(c.desktop, c.width, c.height);
        CHECK_EQUAL(position.x, c.position.x);
        CHECK_EQUAL(position.y, c.position.y);
    });
    eachCase("scaled to the line height", scalings, [](const Scaling &c) {
        const TLayoutScale scale = ScaleForLineHeight(c.measured, c.stored);
        checkRect(scale(c.place), c.scaled);
        CHECK_EQUAL(scale(c.place.Width()), c.scaled.Width());
    });
    eachCase("status panel edges", panels,
             [](const Panels &c) { checkList(StatusPanelEdges(c.widths, c.barWidth), c.edges); });
    eachCase("tab stops", tabOrders, [](const TabOrder &c) { checkList(TabStopRows(c.nodes), c.stops); });
    eachCase("next tab stop", tabSteps,
             [](const TabStep &c) { CHECK_EQUAL(NextTabStop(c.count, c.current, c.forward), c.next); });
    eachCase("page after a key", pageSteps,
             [](const PageStep &c) { CHECK_EQUAL(PageAfterKey(c.key, c.count, c.current), c.page); });
    eachCase("type-ahead", TypeAheadCases::typings, [](const TypeAheadCases::Typing &c) {
        const TStringList rows(TypeAheadCases::titles);
        TTypeAhead typeAhead;
        std::uint64_t now = 1000000;
        for (const TypeAheadCases::Key &key : c.keys) {
            now += key.afterMs;
            CHECK_EQUAL(typeAhead.Find(key.typed, now, key.current, rows), key.row);
        }
    });
}

void storySearch()
{
    using namespace StorySearchCases;
    const std::vector<SearchableStory> stories = collection();
    const StorySearch search(stories);
    eachCase("finds", findings, [&](const Finding &c) { CHECK_EQUAL(rowsOf(search.Find(c.query)), c.rows); });
    eachCase("excerpt", excerpts, [&](const Excerpt &c) {
        const std::vector<FoundStory> results = search.Find(c.query);
        const FoundStory *result = resultFor(results, c.row);
        CHECK(result);
        if (!result)
            return;
        CHECK_EQUAL(marked(stories[size_t(c.row)].title, result->titleMark), c.titleMarked);
        CHECK_EQUAL(result->excerpt, c.excerpt);
        CHECK_EQUAL(marked(result->excerpt, result->excerptMark), c.excerptMarked);
    });
    eachCase("a key without text", keysWithoutText, [](const KeyWithoutText &c) { CHECK(BuiltInStoryText(c.key).empty()); });

    TStringList titles;
    TStringList keys;
    ExpandCatalogue(TStringList(BuiltInCatalogue()), titles, keys);
    const StorySearch builtIn(StoriesOfTitleList(titles, keys));
    eachCase("the shipped stories", builtInFindings, [&](const BuiltInFinding &c) {
        const std::vector<FoundStory> results = builtIn.Find(c.query);
        CHECK(!results.empty());
        if (results.empty())
            return;
        CHECK_EQUAL(results.front().row, c.firstRow);
        CHECK_EQUAL(marked(results.front().excerpt, results.front().excerptMark), c.excerptMarked);
    });
}

} // namespace

int wmain()
{
    runtimeFunctions();
    splitterAndCatalogue();
    textEncodings();
    formRules();
    storySearch();
    return check::failures();
}
