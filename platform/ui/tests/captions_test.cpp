// What buttons, labels and group boxes show of their texts.
#include <gtest/gtest.h>

#include <list>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/ui/afxwin.h"
#include "platform/ui/qtbridge.h"

namespace {

enum {
  IDD_CAPTIONS = 230,
  IDC_OPEN = 1501,
  IDC_NAME_LABEL = 1502,
  IDC_NAME_EDIT = 1503,
  IDC_TITLE = 1504,
  IDC_AMPS = 1505,
  IDC_RAW = 1506,
  IDC_WALLS = 1507,
  IDC_WALLS_EDIT = 1508,
};

class CaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterDialog(DialogTemplate(IDD_CAPTIONS, "Captions")
                          .Button(IDC_OPEN, "&Open", BS_PUSHBUTTON | BS_ICON)
                          .Text("&Name:", IDC_NAME_LABEL)
                          .Edit(IDC_NAME_EDIT)
                          .Group("Walls\nand windows", IDC_WALLS)
                          .Edit(IDC_WALLS_EDIT)
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          // Nothing after these takes their mnemonics.
                          .Text("Tep&lota  a && vlhkost", IDC_TITLE, SS_CENTER)
                          .Text("A&&B", IDC_AMPS)
                          .Text("A&B", IDC_RAW, SS_LEFT | SS_NOPREFIX));
    ASSERT_TRUE(dlg.Create(IDD_CAPTIONS));
    dlg.ShowWindow(SW_SHOW);
    QApplication::processEvents();
  }
  void TearDown() override { dlg.DestroyWindow(); }
  template <class W>
  W* Qt(int id) {
    CWnd* c = dlg.GetDlgItem(id);
    return c ? qobject_cast<W*>(ui::widgetOf(c)) : nullptr;
  }
  CDialog dlg;
};

// The text a label draws, each underlined character followed by '_'.
std::string Shown(QLabel* l) {
  if (l->textFormat() != Qt::RichText) return l->text().toStdString();
  QTextDocument doc;
  doc.setHtml(l->text());
  std::string s;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b != doc.begin()) s += '\n';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextFragment f = it.fragment();
      for (QChar c : f.text()) {
        s += c == QChar(0xA0)   ? std::string(" ")
             : c == QChar(0x2028) ? std::string("\n")
                                  : QString(c).toStdString();
        if (f.charFormat().fontUnderline()) s += '_';
      }
    }
  }
  return s;
}

TEST_F(CaptionsTest, ButtonsWithAnImageShowTheImageOnly) {
  RECT r{0, 0, 80, 30};
  struct Case {
    const char* what;
    DWORD style;
    bool icon, bitmap;
    bool caption;
  } cases[] = {
      {"BS_ICON with an icon", BS_PUSHBUTTON | BS_ICON, true, false, false},
      {"BS_ICON before its icon", BS_PUSHBUTTON | BS_ICON, false, false, false},
      {"BS_BITMAP with a bitmap", BS_PUSHBUTTON | BS_BITMAP, false, true, false},
      {"plain button given an icon", BS_PUSHBUTTON, true, false, true},
      {"plain button", BS_PUSHBUTTON, false, false, true},
  };
  UINT id = 1600;
  std::list<CButton> buttons;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CButton* b = &buttons.emplace_back();
    ASSERT_TRUE(b->Create("Sav&e", k.style | WS_CHILD | WS_VISIBLE, r, &dlg, id++));
    if (k.icon) b->SetIcon(AfxLoadIcon(900));
    if (k.bitmap) b->SetBitmap(AfxLoadBitmap(901));
    auto* q = qobject_cast<QPushButton*>(ui::widgetOf(b));
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(k.caption ? "Sav&e" : "", q->text().toStdString());
    if (k.icon || k.bitmap) {
      EXPECT_FALSE(q->icon().isNull());
    }
    CString text;
    b->GetWindowText(text);
    EXPECT_EQ(CString("Sav&e"), text) << "the caption stays the window text";
    b->SetWindowText("Sa&ve");
    EXPECT_EQ(k.caption ? "Sa&ve" : "", q->text().toStdString()) << "after SetWindowText";
  }
  auto* open = Qt<QPushButton>(IDC_OPEN);
  ASSERT_NE(nullptr, open);
  EXPECT_EQ("", open->text().toStdString()) << "a template's BS_ICON button";
  CButton* later = &buttons.emplace_back();
  ASSERT_TRUE(later->Create("Later", BS_PUSHBUTTON | WS_CHILD, r, &dlg, id++));
  later->SetButtonStyle(BS_PUSHBUTTON | BS_ICON);
  EXPECT_EQ("", qobject_cast<QPushButton*>(ui::widgetOf(later))->text().toStdString()) << "BS_ICON set afterwards";
  later->SetButtonStyle(BS_PUSHBUTTON);
  EXPECT_EQ("Later", qobject_cast<QPushButton*>(ui::widgetOf(later))->text().toStdString());
}

TEST_F(CaptionsTest, LabelsWithoutAControlAfterThemShowTheirMnemonicsAsWindowsDoes) {
  struct Case {
    int id;
    const char* shown;  // '_' follows an underlined character
  } cases[] = {
      {IDC_TITLE, "Tepl_ota  a & vlhkost"},
      {IDC_AMPS, "A&B"},
      {IDC_RAW, "A&B"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    QLabel* l = Qt<QLabel>(k.id);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(nullptr, l->buddy());
    EXPECT_EQ(k.shown, Shown(l));
  }
  CString text;
  dlg.GetDlgItemText(IDC_TITLE, text);
  EXPECT_EQ(CString("Tep&lota  a && vlhkost"), text) << "the window text keeps the prefixes";

  dlg.SetDlgItemText(IDC_AMPS, "<b>R&&D</b>\n&2");
  EXPECT_EQ("<b>R&D</b>\n2_", Shown(Qt<QLabel>(IDC_AMPS))) << "a new text, shown as text, not markup";
  dlg.SetDlgItemText(IDC_RAW, "R&&D");
  EXPECT_EQ("R&&D", Shown(Qt<QLabel>(IDC_RAW)));

  // A label before a field leaves its mnemonic to the field.
  QLabel* name = Qt<QLabel>(IDC_NAME_LABEL);
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(Qt<QLineEdit>(IDC_NAME_EDIT), name->buddy());
  EXPECT_EQ("&Name:", name->text().toStdString());
  EXPECT_EQ(Qt::PlainText, name->textFormat());
}

TEST_F(CaptionsTest, GroupTitlesShowEveryLine) {
  auto* g = Qt<QGroupBox>(IDC_WALLS);
  auto* e = Qt<QLineEdit>(IDC_WALLS_EDIT);
  ASSERT_NE(nullptr, g);
  ASSERT_NE(nullptr, e);
  CString text;
  dlg.GetDlgItemText(IDC_WALLS, text);
  EXPECT_EQ(CString("Walls\nand windows"), text);
  QFontMetrics fm(g->font());
  EXPECT_GE(g->width(), fm.horizontalAdvance(QStringLiteral("and windows"))) << "the widest line fits";
  EXPECT_GE(e->geometry().top(), 2 * fm.height()) << "the contents begin below both lines";
  // Something is drawn where the second line stands, left of the field's top.
  QImage img = g->grab().toImage();
  QColor back = g->palette().color(QPalette::Window);
  int inked = 0;
  for (int y = fm.height(); y < e->geometry().top(); ++y)
    for (int x = 4; x < std::min(img.width() - 4, 8 + fm.horizontalAdvance(QStringLiteral("and windows"))); ++x)
      if (img.pixelColor(x, y).lightness() < back.lightness() - 80) ++inked;
  EXPECT_GT(inked, 20);

  // Back to one line, the usual title.
  dlg.SetDlgItemText(IDC_WALLS, "Walls");
  EXPECT_EQ("Walls", g->title().toStdString());
  dlg.SetDlgItemText(IDC_WALLS, "Walls\nand doors");
  EXPECT_EQ("", g->title().toStdString());
  QApplication::processEvents();
  EXPECT_GE(e->geometry().top(), 2 * fm.height());
}

}  // namespace
