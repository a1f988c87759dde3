/*
 * Turns markup into a flat list of characters, each pointing at a style, in four passes. Parse
 * decodes the UTF-8 while keeping byte offsets, cuts the characters into tokens, pairs opening
 * with closing tags, and then walks the tokens to emit characters and styles. Pairing needs its
 * own pass because an opening tag counts as markup only if a closing tag follows later. Tokens
 * remember the span they came from, so one that turns out not to be markup can be written out
 * again character by character.
 */
#include "platform/text/RichTextParser.h"

#include "platform/text/Utf8.h"

#include <array>
#include <cctype>

namespace swirl
{
namespace
{
enum class Tag : std::uint8_t
{
    Size,
    Color,
    Bold,
    Bounce,
};
// Must equal the number of Tag values, since a Tag is used directly as an index into arrays of
// this size.
constexpr std::size_t TAG_KINDS = 4;

enum class TokenKind : std::uint8_t
{
    Literal,
    Open,
    Close,
    Break,
};

struct Decoded
{
    char32_t codepoint;
    std::uint32_t offset;
};

// An Open or Close token takes effect only when matched is set; otherwise its span is shown as
// text. Literal and Break tokens keep the default tag, which has no meaning for them.
struct Token
{
    TokenKind kind = TokenKind::Literal;
    Tag tag = Tag::Size;
    std::size_t begin = 0, end = 0; // decoded characters this token spans
    float size = 0;
    SizeUnit unit = SizeUnit::Inherit;
    Color color;
    bool matched = false;
};

constexpr float MAX_SIZE_VALUE = 10000.0f;

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ParseTagName(std::string_view name, Tag& tag)
{
    if (EqualsIgnoreCase(name, "size"))
        tag = Tag::Size;
    else if (EqualsIgnoreCase(name, "color"))
        tag = Tag::Color;
    else if (EqualsIgnoreCase(name, "b"))
        tag = Tag::Bold;
    else if (EqualsIgnoreCase(name, "bounce"))
        tag = Tag::Bounce;
    else
        return false;
    return true;
}

// Reads digits, an optional fraction and a unit by hand, so signs, spaces and exponents are
// refused. For "1.5em" the number becomes 1, then 1 + 5 * 0.1 = 1.5, and the suffix left over is
// "em". Both ".5" and "5." pass, but a lone "." has no digits and fails. The outputs are written
// only on success.
bool ParseSize(std::string_view text, float& value, SizeUnit& unit)
{
    std::size_t i = 0;
    double number = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        number = number * 10 + (text[i] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.')
    {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        {
            number += (text[i] - '0') * scale;
            scale *= 0.1;
            digits = true;
        }
    }
    // The limit applies to the number as written, before its unit, so "10000em" still passes and
    // "0" does not.
    if (!digits || number <= 0 || number > MAX_SIZE_VALUE)
        return false;
    std::string_view suffix = text.substr(i);
    if (suffix.empty() || EqualsIgnoreCase(suffix, "px"))
        unit = SizeUnit::Pixels;
    else if (suffix == "%")
        unit = SizeUnit::Percent;
    else if (EqualsIgnoreCase(suffix, "em"))
        unit = SizeUnit::Em;
    else
        return false;
    value = static_cast<float>(number);
    return true;
}

bool ParseColor(std::string_view text, Color& color)
{
    if (!text.empty() && text[0] == '#')
    {
        std::string_view hex = text.substr(1);
        if (hex.size() == 3 || hex.size() == 4)
        {
            // Short forms double each digit: #F80 is #FF8800.
            std::string wide = "#";
            for (char c : hex)
            {
                wide.push_back(c);
                wide.push_back(c);
            }
            return Color::FromHex(wide.data(), wide.size(), color);
        }
        // Other digit counts are refused here, before FromHex is called.
        return (hex.size() == 6 || hex.size() == 8) && Color::FromHex(text.data(), text.size(), color);
    }
    struct Named
    {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 13> NAMES{{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 128 / 255.0f, 0, 1}},
        {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"pink", {1, 192 / 255.0f, 203 / 255.0f, 1}},
    }};
    for (const Named& named : NAMES)
        if (EqualsIgnoreCase(text, named.name))
        {
            color = named.color;
            return true;
        }
    return false;
}

// Reads the inside of one tag ("size=55", "/b", "#FF0000"); false when it is not markup.
bool ParseTag(std::string_view inside, Token& token)
{
    // A false result may leave kind and tag already changed, so the caller must pass a scratch
    // token and drop it on failure. Spaces are not trimmed: "size =5" gives the name "size " and
    // fails.
    if (inside.empty())
        return false;
    if (inside[0] == '/')
    {
        token.kind = TokenKind::Close;
        return ParseTagName(inside.substr(1), token.tag);
    }
    if (inside[0] == '#')
    {
        token.kind = TokenKind::Open;
        token.tag = Tag::Color;
        return ParseColor(inside, token.color);
    }
    std::size_t equals = inside.find('=');
    std::string_view name = inside.substr(0, equals);
    if (equals == std::string_view::npos)
    {
        if (EqualsIgnoreCase(name, "br"))
        {
            token.kind = TokenKind::Break;
            return true;
        }
        token.kind = TokenKind::Open;
        // Bold and bounce are the only tags that open without a value, so a bare "<size>" or
        // "<color>" is not markup.
        return ParseTagName(name, token.tag) && (token.tag == Tag::Bold || token.tag == Tag::Bounce);
    }
    std::string_view value = inside.substr(equals + 1);
    // Quotes go only as a matching pair. The length test stops a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    token.kind = TokenKind::Open;
    if (!ParseTagName(name, token.tag))
        return false;
    if (token.tag == Tag::Size)
        return ParseSize(value, token.size, token.unit);
    if (token.tag == Tag::Color)
        return ParseColor(value, token.color);
    return false; // <b> and <bounce> take no value
}
} // namespace

float RichTextStyle::Resolve(float labelSize) const
{
    // For a label of size 40, "150%" gives 40 * 150 / 100 = 60 and "1.5em" gives 40 * 1.5 = 60,
    // while a pixel size ignores the label.
    switch (sizeUnit)
    {
    case SizeUnit::Pixels:
        return size;
    case SizeUnit::Percent:
        return labelSize * size / 100.0f;
    case SizeUnit::Em:
        return labelSize * size;
    case SizeUnit::Inherit:
        break;
    }
    return labelSize;
}

std::string RichText::PlainText() const
{
    std::string out;
    out.reserve(chars.size());
    for (const RichChar& c : chars)
        Utf8::Append(out, c.codepoint);
    return out;
}

RichText RichTextParser::Parse(std::string_view markup)
{
    std::vector<Decoded> decoded;
    decoded.reserve(markup.size());
    for (std::size_t pos = 0; pos < markup.size();)
    {
        auto offset = static_cast<std::uint32_t>(pos);
        decoded.push_back({Utf8::Next(markup, pos), offset});
    }

    // Tokens: tags where the markup reads as one, single characters everywhere else.
    std::vector<Token> tokens;
    tokens.reserve(decoded.size());
    std::string inside;
    for (std::size_t i = 0; i < decoded.size();)
    {
        Token token;
        token.begin = i;
        token.end = i + 1;
        if (decoded[i].codepoint == '<')
        {
            inside.clear();
            std::size_t j = i + 1;
            bool closed = false;
            // The bound counts both brackets: the '>' may be at most the 64th character of the
            // tag.
            for (; j < decoded.size() && j - i < MAX_TAG_LENGTH; ++j)
            {
                char32_t c = decoded[j].codepoint;
                if (c == '>')
                {
                    closed = true;
                    break;
                }
                // A second '<' ends the attempt, so "<<b>" becomes a literal '<' followed by a
                // real tag. Refusing anything from 0x80 up keeps the cast to char below lossless.
                if (c == '<' || c == '\n' || c >= 0x80)
                    break;
                inside.push_back(static_cast<char>(c));
            }
            Token tag;
            if (closed && ParseTag(inside, tag))
            {
                tag.begin = i;
                tag.end = j + 1;
                token = tag;
            }
        }
        // Jumps past the whole tag, or past just one character when the text was not a tag, so the
        // scan always moves on.
        i = token.end;
        tokens.push_back(token);
    }

    // Each kind pairs on its own: a closing tag ends the latest open tag of its kind.
    std::array<std::vector<std::size_t>, TAG_KINDS> open;
    // In "<b>x<b>y</b>" the closing tag pairs with the second "<b>", so the first one stays
    // unmatched and shows as text. Kinds may overlap freely, as in "<b>a<size=20>b</b>c</size>",
    // where c keeps size 20 without bold.
    for (std::size_t t = 0; t < tokens.size(); ++t)
    {
        Token& token = tokens[t];
        auto& stack = open[static_cast<std::size_t>(token.tag)];
        if (token.kind == TokenKind::Open)
            stack.push_back(t);
        else if (token.kind == TokenKind::Close && !stack.empty())
        {
            tokens[stack.back()].matched = true;
            token.matched = true;
            stack.pop_back();
        }
    }

    RichText text;
    text.chars.reserve(decoded.size());
    // Holds pointers into the token list, which must not grow from here on.
    std::array<std::vector<const Token*>, TAG_KINDS> active;
    std::vector<int> bounceIds;
    auto currentStyle = [&]
    {
        // Built afresh from the open tags: the innermost size, color and bounce win, while bold
        // needs just one open tag.
        RichTextStyle style;
        if (const auto& sizes = active[static_cast<std::size_t>(Tag::Size)]; !sizes.empty())
        {
            style.size = sizes.back()->size;
            style.sizeUnit = sizes.back()->unit;
        }
        if (const auto& colors = active[static_cast<std::size_t>(Tag::Color)]; !colors.empty())
        {
            style.color = colors.back()->color;
            style.hasColor = true;
        }
        style.bold = !active[static_cast<std::size_t>(Tag::Bold)].empty();
        if (!bounceIds.empty())
            style.bounceRun = bounceIds.back();
        return style;
    };
    auto restyle = [&]
    {
        RichTextStyle style = currentStyle();
        // Compares with the last style only. "a<b>x</b>c" stores plain, bold and plain again, so
        // the style in force is always the last entry, which emit relies on.
        if (!(style == text.styles.back()))
            text.styles.push_back(style);
    };
    auto emit = [&](char32_t codepoint, std::uint32_t offset) {
        text.chars.push_back({codepoint, offset, static_cast<std::uint32_t>(text.styles.size() - 1)});
    };

    for (const Token& token : tokens)
    {
        auto& stack = active[static_cast<std::size_t>(token.tag)];
        // A line break takes the byte offset of its '<'.
        if (token.kind == TokenKind::Break)
            emit('\n', decoded[token.begin].offset);
        else if (token.kind == TokenKind::Open && token.matched)
        {
            stack.push_back(&token);
            // Runs are numbered from 0 in opening order. A nested run gets its own number, and the
            // outer one applies again once the inner closes.
            if (token.tag == Tag::Bounce)
                bounceIds.push_back(text.bounceRuns++);
            restyle();
        }
        else if (token.kind == TokenKind::Close && token.matched)
        {
            // The top entry is this tag's partner, because unmatched opening tags were never
            // pushed and matched pairs of one kind nest.
            stack.pop_back();
            if (token.tag == Tag::Bounce)
                bounceIds.pop_back();
            restyle();
        }
        else
            for (std::size_t i = token.begin; i < token.end; ++i)
                emit(decoded[i].codepoint, decoded[i].offset);
    }
    return text;
}

} // namespace swirl
