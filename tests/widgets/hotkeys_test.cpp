// The text rules of the widget layer that need no window: caption hotkeys, shortcut
// texts, hint parts, the speed button's glyph layout, status panel alignment Tabs and the
// file dialogs' filters.

#include <gtest/gtest.h>

#include <string>

#include "widgets/qttext.h"
#include "widgets/unibuttons.h"
#include "widgets/unicomctrls.h"
#include "widgets/unicontrols.h"
#include "widgets/unidialogs.h"
#include "widgets/uniforms.h"
#include "widgets/unishortcuts.h"

namespace tessaro {
namespace {

struct HotkeyCase {
  std::u16string caption;
  int position;
  std::u16string hotkey;
  std::u16string stripped;
};

TEST(Hotkeys, PositionCharacterAndStrippedCaption) {
  const HotkeyCase cases[] = {
      {u"&Fichier", 2, u"F", u"Fichier"},
      {u"Save && &Quit", 10, u"Q", u"Save & Quit"},  // the pair is skipped, the marker counts
      {u"A&&B&&C", 0, u"", u"A&B&C"},                // only doubled markers
      {u"&a&b", 4, u"b", u"ab"},                     // the last marker wins
      {u"Trailing&", 0, u"", u"Trailing"},           // a marker with nothing after it
      {u"日本&語", 4, u"語", u"日本語"},
      {u"", 0, u"", u""},
  };
  for (const HotkeyCase& c : cases) {
    SCOPED_TRACE(QStr(c.caption).toStdString());
    EXPECT_EQ(HotkeyPosW(c.caption), c.position);
    EXPECT_EQ(HotkeyCharW(c.caption), c.hotkey);
    EXPECT_EQ(StripHotkeyW(c.caption), c.stripped);
  }
}

TEST(Hotkeys, CaptionComparisonsIgnoreTheMarkers) {
  EXPECT_TRUE(SameCaptionStr(u"&Open", u"Op&en"));
  EXPECT_FALSE(SameCaptionStr(u"&Open", u"&open"));
  EXPECT_TRUE(SameCaptionText(u"&Open", u"&open"));
  EXPECT_FALSE(SameCaptionText(u"Open", u"Opened"));
}

TEST(Hotkeys, ATypedKeyMatchesTheCaptionsHotkeyIgnoringCase) {
  struct Case {
    char16_t key;
    std::u16string caption;
    bool matches;
  };
  const Case cases[] = {
      {u'o', u"&Ok", true},
      {u'O', u"&ok", true},
      {u'k', u"&Ok", false},             // only the marked character
      {u'\u00E9', u"&\u00C9tat", true},  // accented letters ignore case too
      {u'\u8A9E', u"\u65E5\u672C&\u8A9E", true},
      {u'&', u"A&&B", false},  // a doubled marker is no hotkey
      {u'a', u"Abc", false},   // no marker, no hotkey
      {u'a', u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWideHotkey(c.key, c.caption), c.matches)
        << QStr(c.caption).toStdString() << " key " << int(c.key);
}

TEST(Shortcuts, Texts) {
  struct Case {
    TShortCut shortcut;
    std::u16string text;
  };
  const Case cases[] = {
      {ShortCut(VK_F1 + 1, scCtrl | scShift), u"Maj+Ctrl+F2"},  // modifiers in their order
      {ShortCut('A', scCtrl), u"Ctrl+A"},                       // a letter names itself
      {ShortCut('7', scAlt), u"Alt+7"},
      {ShortCut(VK_NUMPAD0 + 3, scNone), u"3"},
      {ShortCut(VK_F1 + 11, scNone), u"F12"},
      {ShortCut(0xE5, scCtrl), u""},  // a key without a name gives no text at all
      {scNone, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut);
    EXPECT_EQ(ShortCutToTextW(c.shortcut), c.text);
    EXPECT_EQ(ShortCutToText(c.shortcut), c.text);
  }
  // Named keys take the window system's names after the same prefixes.
  EXPECT_EQ(ShortCutToTextW(ShortCut(VK_DELETE, scShift)).rfind(u"Maj+", 0), 0u);
  EXPECT_GT(ShortCutToTextW(ShortCut(VK_DELETE, scShift)).size(), 4u);
  EXPECT_EQ(ShortCutToKeySequence(ShortCut('A', scCtrl)), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_TRUE(ShortCutToKeySequence(scNone).isEmpty());
}

TEST(Hints, ShortAndLongParts) {
  EXPECT_EQ(GetShortHintW(u"New game|Starts a new game"), u"New game");
  EXPECT_EQ(GetLongHintW(u"New game|Starts a new game"), u"Starts a new game");
  EXPECT_EQ(GetShortHintW(u"新規対局"), u"新規対局");  // no bar: the whole hint either way
  EXPECT_EQ(GetLongHintW(u"新規対局"), u"新規対局");
  EXPECT_EQ(GetShortHintW(u"a|b|c"), u"a");  // only the first bar splits
  EXPECT_EQ(GetLongHintW(u"a|b|c"), u"b|c");
  EXPECT_EQ(GetLongHintW(u"short|"), u"");
}

// A 30 x 30 client, a 16 x 16 glyph, a caption 40 x 14 where there is one.
TEST(SpeedButtonLayout, GlyphAndCaptionPlaces) {
  const QRect client(2, 2, 30, 30);
  const QSize glyph(16, 16);
  // A glyph without caption is centred both ways, whatever the spacing.
  TButtonGlyphLayout only =
      CalcButtonLayout(client, {}, QSize(0, 0), glyph, TButtonLayout::blGlyphLeft, -1, 4, false);
  EXPECT_EQ(only.GlyphPos, QPoint(2 + 7, 2 + 7));

  // Glyph and caption centred as a group, 4 pixels apart, in a wider client.
  const QRect wide(0, 0, 100, 30);
  const QSize text(40, 14);
  TButtonGlyphLayout group =
      CalcButtonLayout(wide, {}, text, glyph, TButtonLayout::blGlyphLeft, -1, 4, false);
  const int groupWidth = 16 + 4 + 40;
  EXPECT_EQ(group.GlyphPos.x(), (100 - groupWidth + 1) / 2);
  EXPECT_EQ(group.TextBounds.left(), group.GlyphPos.x() + 16 + 4);
  EXPECT_EQ(100 - group.TextBounds.right() - 1, group.GlyphPos.x());  // same room both sides
  EXPECT_EQ(group.GlyphPos.y(), 7);
  EXPECT_EQ(group.TextBounds.top(), 8);

  // Margin and spacing both -1 share the room in three.
  TButtonGlyphLayout thirds =
      CalcButtonLayout(wide, {}, text, glyph, TButtonLayout::blGlyphLeft, -1, -1, false);
  EXPECT_EQ(thirds.GlyphPos.x(), (100 - 16 - 40) / 3);
  EXPECT_EQ(thirds.TextBounds.left(), 2 * ((100 - 16 - 40) / 3) + 16);

  // A given margin with spacing -1 centres the caption in what the glyph leaves.
  TButtonGlyphLayout centred =
      CalcButtonLayout(wide, {}, text, glyph, TButtonLayout::blGlyphLeft, 5, -1, false);
  EXPECT_EQ(centred.GlyphPos.x(), 5);
  EXPECT_EQ(centred.TextBounds.left(), 5 + 16 + (100 - 5 - 16 - 40) / 2);

  // Right to left, a glyph on the left goes to the right; a pressed button moves by the offset.
  TButtonGlyphLayout mirrored =
      CalcButtonLayout(wide, {1, 1}, text, glyph, TButtonLayout::blGlyphLeft, 5, 4, true);
  EXPECT_EQ(mirrored.GlyphPos, QPoint(100 - 5 - 16 + 1, 7 + 1));
  EXPECT_EQ(mirrored.TextBounds.left(), 100 - 5 - 16 - 4 - 40 + 1);

  // Top layout: glyph above the caption, both centred across.
  TButtonGlyphLayout top = CalcButtonLayout(QRect(0, 0, 60, 60), {}, text, glyph,
                                            TButtonLayout::blGlyphTop, 3, 2, false);
  EXPECT_EQ(top.GlyphPos, QPoint(22, 3));
  EXPECT_EQ(top.TextBounds.topLeft(), QPoint(10, 3 + 16 + 2));
}

TEST(StatusPanels, LeadingTabsGiveTheAlignment) {
  struct Case {
    std::u16string text;
    TAlignment alignment;
    std::u16string shown;
    Qt::Alignment align;
  };
  const Case cases[] = {
      {u"日本語", TAlignment::taLeftJustify, u"日本語", Qt::AlignLeft},
      {u"\t日本語", TAlignment::taLeftJustify, u"日本語", Qt::AlignHCenter},
      {u"\t\tright", TAlignment::taLeftJustify, u"right", Qt::AlignRight},
      {u"centre", TAlignment::taCenter, u"centre", Qt::AlignHCenter},
      {u"\tmore", TAlignment::taCenter, u"more", Qt::AlignRight},
      {u"r", TAlignment::taRightJustify, u"r", Qt::AlignRight},
      {u"a\tb", TAlignment::taLeftJustify, u"a\tb", Qt::AlignLeft},
  };
  for (const Case& c : cases) {
    const TPanelTextLayout layout = StatusPanelTextLayout(c.text, c.alignment);
    EXPECT_EQ(layout.Shown, c.shown);
    EXPECT_EQ(layout.Align & Qt::AlignHorizontal_Mask, c.align) << QStr(c.text).toStdString();
  }
}

TEST(FileDialogs, FiltersBecomeNameFilters) {
  EXPECT_EQ(FilterToNameFilters(u"T3D File|*.t3d|All files|*.*"),
            (QStringList{QStringLiteral("T3D File (*.t3d)"), QStringLiteral("All files (*.*)")}));
  EXPECT_EQ(FilterToNameFilters(u"対局ファイル|*.t3d;*.sgf"),
            (QStringList{QString::fromUtf8("対局ファイル (*.t3d *.sgf)")}));
  EXPECT_TRUE(FilterToNameFilters(u"").isEmpty());
  EXPECT_TRUE(FilterToNameFilters(u"description without pattern").isEmpty());
}

TEST(FileDialogs, InitialFolderLosesItsTrailingSeparator) {
  TUniOpenDialog dialog;
  dialog.SetInitialDir(u"/home/joueur/parties/");
  EXPECT_EQ(dialog.InitialDir(), u"/home/joueur/parties");
  dialog.SetInitialDir(u"/");
  EXPECT_EQ(dialog.InitialDir(), u"/");
}

TEST(MessageBoxes, CaptionsAndTheirRefusals) {
  EXPECT_EQ(GetMessageCaption(mtError), u"Erreur");
  EXPECT_EQ(GetButtonCaption(mbYes), u"&Oui");
  EXPECT_EQ(GetButtonCaption(mbCancel), u"Annuler");
  EXPECT_EQ(GetButtonCaption(128 + mbNo), u"&Non");  // taken modulo 128
  EXPECT_THROW(GetMessageCaption(5), EUniInternalError);
  EXPECT_THROW(GetButtonCaption(11), EUniInternalError);
  EXPECT_THROW(GetButtonCaption(-1), EUniInternalError);
}

// The crossing to Qt's strings keeps every code unit: a character beyond the 16-bit plane
// (a surrogate pair) and even an unpaired half, which a conversion through UTF-8 would lose.
TEST(QtText, CodeUnitsCrossUnchanged) {
  const std::u16string texts[] = {u"",
                                  u"\u65E5\u672C\u8A9E",
                                  u"Go 19x19",
                                  u"\U0001F600 smile",
                                  std::u16string(1, char16_t(0xD800)) + u"x",
                                  std::u16string(u"a\0b", 3)};
  for (const std::u16string& text : texts) {
    const QString q = QStr(text);
    ASSERT_EQ(q.size(), static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(q.at(static_cast<qsizetype>(i)).unicode(), text[i]);
    EXPECT_EQ(WStr(q), text);
  }
}

}  // namespace
}  // namespace tessaro
