#pragma once

// xIcons: the code points of the icon font.

#include <QChar>
#include <QString>

// Code points of the bundled Material Icons font (family "MaterialIcons").
// Draw one with xUI::icon or a label in that family.
namespace xIcons {
inline constexpr char32_t jump = 0xEE2E;        // jump to a post by its number
inline constexpr char32_t previous = 0xE04D;    // previous post
inline constexpr char32_t next = 0xE055;        // next post
inline constexpr char32_t bookmarks = 0xE98B;
inline constexpr char32_t bookmark = 0xE866;
inline constexpr char32_t bookmarkBorder = 0xE867;
inline constexpr char32_t search = 0xE8B6;
inline constexpr char32_t settings = 0xE8B8;
inline constexpr char32_t share = 0xE80D;
inline constexpr char32_t copy = 0xE14D;
inline constexpr char32_t pdf = 0xE415;
inline constexpr char32_t link = 0xE157;
inline constexpr char32_t outlinedFlag = 0xE16E;
inline constexpr char32_t timer = 0xE425;
inline constexpr char32_t dateRange = 0xE916;
inline constexpr char32_t shuffle = 0xE043;
inline constexpr char32_t menu = 0xE5D2;
inline constexpr char32_t arrowBack = 0xE5C4;
inline constexpr char32_t folder = 0xE2C7;
inline constexpr char32_t checkBox = 0xE834;
inline constexpr char32_t checkBoxBlank = 0xE835;
inline constexpr char32_t download = 0xF090;
inline constexpr char32_t upload = 0xF09B;
inline constexpr char32_t deleteBin = 0xE872;
inline constexpr char32_t add = 0xE145;
inline constexpr char32_t edit = 0xE3C9;
inline constexpr char32_t close = 0xE5CD;
inline constexpr char32_t check = 0xE5CA;
inline constexpr char32_t arrowUp = 0xE316;
inline constexpr char32_t arrowDown = 0xE313;
inline constexpr char32_t print = 0xE8AD;

// The glyph as text (every code point here is in the Basic Multilingual Plane).
inline QString text(char32_t codePoint)
{
    return QString(QChar(static_cast<char16_t>(codePoint)));
}
}
