/*
 * Builds the calculator's fixed-size window from widgets at fixed coordinates and connects it to
 * the calculator that does the arithmetic. The constructor creates the header and three panels,
 * then sets the tab order, signals and starting values. A click on a calculate button goes to
 * m_calculator, which holds this window as its CalcView: inputText gives it the raw texts,
 * setResultText takes results, and warnings and information leave through the presenter. The
 * diameter boxes share one balloon for refused input, closed when the window moves or resizes or
 * the application changes state.
 */
#include "mainform.h"

#include "artwork.h"
#include "balloonhint.h"
#include "diametercombo.h"
#include "fonts.h"
#include "helpform.h"
#include "labelededit.h"
#include "links.h"
#include "version.h"
#include "windowfocus.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace szpulex::calc;

namespace {

const QString kCaption = QStringLiteral("Szpulex - kalkulator");
// The layout uses fixed coordinates inside this area: the right panel ends at 492 + 437 = 929 and
// the panels' lower edge is at 173 + 233 = 406, leaving margins of 14 and 13 pixels. A wider or
// taller panel needs a larger size here too.
constexpr QSize kClientSize(943, 419);
constexpr int kHintVisibleMs = 4500;
const QColor kLinkColour(0, 128, 128); // teal

// The standard diameters, hundredths of a millimetre after "0" and the
// separator, and the items selected at start-up.
const QStringList kDiameterCodes{QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                 QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("25"),
                                 QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("32"),
                                 QStringLiteral("35"), QStringLiteral("38")};
// These are zero-based positions in kDiameterCodes, so a code inserted before them would change
// which diameter is selected.
constexpr int kDefaultOriginDiaItem = 5; // 0,25
constexpr int kDefaultMyDiaItem = 4;     // 0,22
constexpr int kDefaultBackingDiaItem = 5;

// Wine's Tahoma reserves less room above the baseline than the face it
// stands in for, so accents such as the one of "Ś" would be cut off at the
// top of a 16-pixel label. Bottom alignment puts the baseline where the
// layout expects it.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignBottom;

// A label's caption sits this far above its integer field.
constexpr int kFieldLabelGap = 3;
// With the gap it gives the caption's top: a field at 67 has its caption at 67 - 3 - 16 = 48,
// level with the separate diameter labels placed at 48.
constexpr int kFieldLabelHeight = 16;

constexpr QSize kHelpGlyphSize(25, 25);
constexpr int kTextPx = Fonts::kTextPixelSize;
constexpr int kGroupCaptionPx = 15;
constexpr int kLengthResultPx = 17;
constexpr int kTurnsResultPx = 15;

// A label that acts on a click, like a web link.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &text, QWidget *parent, std::function<void()> onClick)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, kLinkColour);
        setPalette(pal);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the label that was pressed even when the pointer has left it, so
        // the test against rect() lets the user drag away to cancel. The base class still uses the
        // event afterwards, so the callback must not delete the label.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// Boxes are left, top, width and height in the parent's coordinates. The widget comes back with
// its own type, so that calls can be nested with inGroup and the result stored without a cast.
template <typename Widget>
Widget *place(Widget *widget, const char *name, QRect box)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(box);
    return widget;
}

// Has to run before setCaption for a diameter box, because setCaption copies the tooltip into the
// edit part.
void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setToolTipDuration(kHintVisibleMs);
}

QLabel *addLabel(QWidget *parent, const char *name, QRect box, const QString &text,
                 Qt::Alignment alignment = kLabelAlignment)
{
    auto *label = place(new QLabel(text, parent), name, box);
    label->setAlignment(alignment);
    return label;
}

QLabel *addPicture(QWidget *parent, const char *name, QRect box, const QString &artwork,
                   const QString &description)
{
    auto *picture = place(new QLabel(parent), name, box);
    picture->setAccessibleName(description);
    // Drawn at the screen's own resolution, so the picture stays sharp at
    // any pixel density.
    picture->setPixmap(artworkPixmap(artwork, box.size(), picture->devicePixelRatioF()));
    return picture;
}

QGroupBox *addGroup(QWidget *parent, const char *name, QRect box, const QString &caption)
{
    auto *group = place(new QGroupBox(caption, parent), name, box);
    group->setFont(Fonts::tahoma(kGroupCaptionPx));
    return group;
}

// Children of a group box use the window's text size, not its caption's.
template <typename Widget>
Widget *inGroup(Widget *widget)
{
    widget->setFont(Fonts::tahoma(kTextPx));
    return widget;
}

TComboBox *addDiameterBox(QWidget *parent, QChar ds, const char *name, QRect box, const QString &hint)
{
    auto *combo = inGroup(place(new TComboBox(ds, parent), name, box));
    setHint(combo, hint);
    return combo;
}

// Names a diameter box by its caption. Its edit part is what a screen
// reader announces when the box has the focus, and Qt gives that edit
// neither the box's caption nor its hint: on Linux it even names the box
// itself by its text and tells the caption only as a relation.
void setCaption(QLabel *label, TComboBox *box)
{
    // Takes the label's text and the box's tooltip as they are now, so both must be set beforehand
    // and later changes are not followed.
    label->setBuddy(box);
    box->lineEdit()->setAccessibleName(label->text());
    box->lineEdit()->setAccessibleDescription(box->toolTip());
}

TLabeledEdit *addIntegerField(QWidget *parent, const char *name, QRect box, const QString &text,
                              const QString &caption, const QString &hint, int maxLength)
{
    auto *field = inGroup(place(new TLabeledEdit(text, maxLength, parent), name, box));
    setHint(field, hint);
    field->attachLabel(caption, kFieldLabelGap, kFieldLabelHeight);
    return field;
}

// Read-only, borderless, in the parent's colour and skipped by Tab, yet a
// click lets the user select and copy the result.
QLineEdit *addResultField(QWidget *parent, const char *name, QRect box, int pixelSize,
                          Qt::Alignment alignment, const QString &accessibleName)
{
    auto *field = place(new QLineEdit(parent), name, box);
    field->setAccessibleName(accessibleName);
    field->setFont(Fonts::tahoma(pixelSize, true));
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(alignment | Qt::AlignVCenter);
    QPalette pal = field->palette();
    // The length field and the turns field under it overlap: the first covers rows 127 to 149 and
    // the second starts at 148. A transparent base keeps the later one from painting over the last
    // two rows of the earlier one.
    pal.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(pal);
    return field;
}

QPushButton *addButton(QWidget *parent, const char *name, QRect box, const QString &hint)
{
    auto *button = inGroup(place(new QPushButton(QStringLiteral("Oblicz"), parent), name, box));
    setHint(button, hint);
    return button;
}

} // namespace

// The calculator receives this window as its view while no field exists yet, so it must not read
// or write through the view until the body below has run. The window hints leave out a maximise
// button, in keeping with the fixed size.
TMain_Form::TMain_Form(QChar decimalSeparator, MessagesInfo::Presenter presenter)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ds(decimalSeparator)
    , m_presenter(std::move(presenter))
    , m_calculator(*this, decimalSeparator)
{
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(kCaption);
    setFont(Fonts::tahoma(kTextPx));
    setFixedSize(kClientSize);
    // Centres the client size in the space that desktop panels leave free. On a free area of 1920
    // by 1080 at the origin the two centres are (959, 539) and (471, 209), so the window goes to
    // (488, 330). Without a screen the position is left to the window system.
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());

    // The order matters: setTabOrder, connectEvents and FormCreate use the pointers that the four
    // create functions fill.
    createHeader();
    createOriginalPanel();
    createMyLinePanel();
    createBackingPanel();
    setTabOrder();
    connectEvents();
    FormCreate();
}

TMain_Form::~TMain_Form()
{
    // The help window has no parent, so Qt does not free it along with this one. The QPointer is
    // null if help was never opened or is already gone, and deleting null does nothing.
    delete Help_Form;
}

void TMain_Form::createHeader()
{
    LblAppName = addLabel(this, "LblAppName", {413, 8, 117, 31}, QStringLiteral("Szpulex"));
    LblAppName->setFont(Fonts::georgia(27, true));

    LblDesc = addLabel(this, "LblDesc", {375, 45, 193, 53},
                       QStringLiteral("Program do przeliczania pojemności szpuli kołowrotków wędkarskich"),
                       Qt::AlignCenter);
    LblDesc->setWordWrap(true);

    LblWritten = addLabel(this, "LblWritten", {786, 96, 116, 16}, QStringLiteral("Napisany dla portalu"));
    // Wine's Tahoma sets this caption 117.2 px wide, a pixel more than the
    // box drawn for the original face; a tenth of a pixel less between the
    // letters makes it fit without a visible change.
    QFont writtenFont = LblWritten->font();
    // The caption has 20 characters, so this takes off about 2 pixels: 117.2 - 2 = 115.2, within
    // the 116 of the box.
    writtenFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
    LblWritten->setFont(writtenFont);

    LblWob = place(new LinkLabel(QStringLiteral("Wobland"), this, [this] { LblWobClick(); }), "LblWob",
                   {785, 112, 119, 20});
    QFont wobFont = Fonts::georgia(17);
    wobFont.setUnderline(true);
    LblWob->setFont(wobFont);
    LblWob->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setHint(LblWob, Links::kPortalHint);

    ImgMainImage = addPicture(this, "ImgMainImage", {12, 8, 169, 131}, QStringLiteral("spools"),
                              QStringLiteral("Szpule z żyłką wędkarską"));
    ImgWob = addPicture(this, "ImgWob", {761, 12, 167, 87}, QStringLiteral("portal-logo"),
                        QStringLiteral("Logo portalu Wobland"));

    // The trailing space matters, because FormCreate appends the version to this text.
    LblVersion = addLabel(this, "LblVersion", {425, 120, 93, 16}, QStringLiteral("Wersja: "),
                          Qt::AlignHCenter | Qt::AlignBottom);

    SbnHelpFiles = place(new QToolButton(this), "SbnHelpFiles", {887, 134, 40, 40});
    SbnHelpFiles->setAutoRaise(true);
    SbnHelpFiles->setIcon(artworkPixmap(QStringLiteral("help-glyph"), kHelpGlyphSize,
                                        SbnHelpFiles->devicePixelRatioF()));
    SbnHelpFiles->setIconSize(kHelpGlyphSize);
    // The shortcut clicks the button, so key and mouse both end in SbnHelpFilesClick.
    SbnHelpFiles->setShortcut(QKeySequence::HelpContents);
    setHint(SbnHelpFiles, QStringLiteral("Przeczytaj instrukcję"));
    SbnHelpFiles->setAccessibleName(QStringLiteral("Pomoc"));

    LblAuthor = addLabel(this, "LblAuthor", {432, 103, 36, 16}, QStringLiteral("Autor:"));
    LblNodar = place(new LinkLabel(QStringLiteral("Nodar"), this, [this] { LblNodarClick(); }), "LblNodar",
                     {473, 103, 35, 16});
    QFont nodarFont = Fonts::tahoma(kTextPx);
    nodarFont.setUnderline(true);
    LblNodar->setFont(nodarFont);
}

void TMain_Form::createOriginalPanel()
{
    // Positions of the children count from the group's own corner, not the window's: the diameter
    // box at (28, 67) lies at (40, 240) in the window.
    GbOriginal = addGroup(this, "GbOriginal", {12, 173, 252, 233}, QStringLiteral("Dane producenta"));
    inGroup(addLabel(GbOriginal, "Label1", {13, 27, 98, 16}, QStringLiteral("Pojemność szpuli")));
    QLabel *lblOriginDia = inGroup(addLabel(GbOriginal, "LblOriginDia", {28, 48, 50, 16}, QStringLiteral("Średnica")));
    CbxOriginDia = addDiameterBox(GbOriginal, m_ds, "CbxOriginDia", {28, 67, 62, 24},
                                  QStringLiteral("Średnica żyłki podana na szpuli kołowrotka"));
    setCaption(lblOriginDia, CbxOriginDia);
    inGroup(addLabel(GbOriginal, "Lblmm1", {93, 70, 22, 16}, QStringLiteral("mm")));
    LEdtOriginLength = addIntegerField(GbOriginal, "LEdtOriginLength", {148, 67, 58, 24}, QStringLiteral("250"),
                                       QStringLiteral("Długość"),
                                       QStringLiteral("Długość żyłki podana na szpuli kołowrotka"), 4);
    inGroup(addLabel(GbOriginal, "Lblm1", {209, 70, 11, 16}, QStringLiteral("m")));
    LEdtPerTurn = addIntegerField(GbOriginal, "LEdtPerTurn", {28, 149, 58, 24}, QStringLiteral("85"),
                                  QStringLiteral("Nawój (opcjonalnie)"),
                                  QStringLiteral("Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki"),
                                  3);
    inGroup(addLabel(GbOriginal, "Lblcm", {89, 152, 17, 16}, QStringLiteral("cm")));
}

void TMain_Form::createMyLinePanel()
{
    GbMyLine = addGroup(this, "GbMyLine", {270, 173, 216, 233}, QStringLiteral("Twoja żyłka"));
    QLabel *lblMyDia =
        inGroup(addLabel(GbMyLine, "LblMyDia", {28, 48, 139, 16}, QStringLiteral("Średnica nawijanej żyłki")));
    CbxMyDia = addDiameterBox(GbMyLine, m_ds, "CbxMyDia", {28, 67, 62, 24},
                              QStringLiteral("Średnica żyłki, którą zamierzasz nawinąć na kołowrotek"));
    setCaption(lblMyDia, CbxMyDia);
    inGroup(addLabel(GbMyLine, "Lblmm2", {93, 70, 22, 16}, QStringLiteral("mm")));
    inGroup(addLabel(GbMyLine, "LblMyLength", {29, 130, 39, 16}, QStringLiteral("Wynik:"),
                     Qt::AlignRight | Qt::AlignBottom));
    EdtNewLength = addResultField(GbMyLine, "EdtNewLength", {74, 127, 80, 23}, kLengthResultPx, Qt::AlignLeft,
                                  QStringLiteral("Wynik: długość żyłki"));
    EdtResultTurns1 = addResultField(GbMyLine, "EdtResultTurns1", {48, 148, 147, 21}, kTurnsResultPx,
                                     Qt::AlignRight, QStringLiteral("Wynik: obroty korbką"));
    BtnCalcCap = addButton(GbMyLine, "BtnCalcCap", {70, 189, 75, 25},
                           QStringLiteral("Oblicz długość żyłki o podanej średnicy."));
}

void TMain_Form::createBackingPanel()
{
    GbBacking = addGroup(this, "GbBacking", {492, 173, 437, 233}, QStringLiteral("Podkład (opcjonalnie)"));
    LEdtAvailableL = addIntegerField(GbBacking, "LEdtAvailableL", {28, 67, 58, 24}, QStringLiteral("150"),
                                     QStringLiteral("Dostępna długość żyłki nawijanej"),
                                     QStringLiteral("Długość żyłki głównej, którą możesz nawinąć"), 4);
    inGroup(addLabel(GbBacking, "Lblm2", {89, 70, 11, 16}, QStringLiteral("m")));
    QLabel *lblBackingDia = inGroup(
        addLabel(GbBacking, "LblBackingDia", {28, 130, 146, 16}, QStringLiteral("Średnica żyłki na podkład")));
    CbxBackingDia = addDiameterBox(GbBacking, m_ds, "CbxBackingDia", {28, 149, 62, 24},
                                   QStringLiteral("Średnica żyłki na podkład"));
    setCaption(lblBackingDia, CbxBackingDia);
    inGroup(addLabel(GbBacking, "Lblmm3", {93, 152, 22, 16}, QStringLiteral("mm")));
    // The caption ends at 236 + 39 = 275, six pixels before the result at 281; the middle panel
    // keeps the same gap, from 68 to 74.
    inGroup(addLabel(GbBacking, "LblBackingLength", {236, 130, 39, 16}, QStringLiteral("Wynik:"),
                     Qt::AlignRight | Qt::AlignBottom));
    EdtBackingLength = addResultField(GbBacking, "EdtBackingLength", {281, 127, 80, 23}, kLengthResultPx,
                                      Qt::AlignLeft, QStringLiteral("Wynik: długość podkładu"));
    EdtResultTurns2 = addResultField(GbBacking, "EdtResultTurns2", {281, 148, 147, 21}, kTurnsResultPx,
                                     Qt::AlignLeft, QStringLiteral("Wynik: obroty korbką dla podkładu"));
    BtnCalcBack = addButton(GbBacking, "BtnCalcBack", {236, 189, 75, 25},
                            QStringLiteral("Oblicz długość żyłki o podanej średnicy\noraz ilość potrzebnego podkładu."));
}

void TMain_Form::setTabOrder()
{
    // Each call puts the second widget right after the first, so the pairs must run from the start
    // of the chain to its end. Result fields and link labels are left out, as Tab does not stop at
    // them.
    const QWidget *chain[] = {CbxOriginDia, LEdtOriginLength, LEdtPerTurn, CbxMyDia, BtnCalcCap,
                              LEdtAvailableL, CbxBackingDia, BtnCalcBack, SbnHelpFiles};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(chain[i - 1]), const_cast<QWidget *>(chain[i]));
}

void TMain_Form::connectEvents()
{
    connect(BtnCalcCap, &QPushButton::clicked, this, &TMain_Form::BtnCalcCapClick);
    connect(BtnCalcBack, &QPushButton::clicked, this, &TMain_Form::BtnCalcBackClick);
    connect(SbnHelpFiles, &QToolButton::clicked, this, &TMain_Form::SbnHelpFilesClick);
    // `box` is captured by value, since the loop variable is gone when the signal comes, and it
    // tells the shared balloon which diameter box refused the input.
    for (TComboBox *box : {CbxOriginDia, CbxMyDia, CbxBackingDia}) {
        connect(box, &TComboBox::inputRefused, this, [this, box] { ShowComboBalloonHint(box); });
        connect(box, &TComboBox::balloonDismissed, this, &TMain_Form::CloseComboBalloonHint);
    }
    // The signal's state argument is dropped, so the balloon closes both when the application
    // loses the foreground and when it returns.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TMain_Form::CloseBalloonOnAppSwitch);
}

// Runs once, from the constructor: a second run would add every diameter again and append the
// version twice.
void TMain_Form::FormCreate()
{
    for (TComboBox *box : {CbxOriginDia, CbxMyDia, CbxBackingDia}) {
        // With a comma as separator the code 25 becomes 0,25. The calculator was given the same
        // separator, so list and calculation agree on how a diameter is written.
        for (const QString &code : kDiameterCodes)
            box->addItem(QStringLiteral("0") + m_ds + code);
    }
    CbxOriginDia->setCurrentIndex(kDefaultOriginDiaItem);
    CbxMyDia->setCurrentIndex(kDefaultMyDiaItem);
    CbxBackingDia->setCurrentIndex(kDefaultBackingDiaItem);

    // The first box has the focus at start-up: caret at the end, nothing
    // selected, so typing adds to the diameter instead of replacing it.
    CbxOriginDia->setFocus();
    CbxOriginDia->lineEdit()->deselect();
    CbxOriginDia->lineEdit()->end(false);

    LblVersion->setText(LblVersion->text() + QStringLiteral(SZPULEX_VERSION));
}

void TMain_Form::ShowComboBalloonHint(QWidget *sender)
{
    // Made on first use: most sessions never need it.
    if (!BlnInvalidInput)
        BlnInvalidInput = new TBalloonHint(this);
    BlnInvalidInput->showFor(sender);
}

void TMain_Form::CloseComboBalloonHint()
{
    // The balloon is null until some input has been refused, and the window's first move and
    // resize events come before that.
    if (BlnInvalidInput && BlnInvalidInput->isVisible())
        BlnInvalidInput->cancel();
}

void TMain_Form::CloseBalloonOnAppSwitch()
{
    CloseComboBalloonHint();
}

void TMain_Form::CloseBalloonOnWindowMove()
{
    CloseComboBalloonHint();
}

void TMain_Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    CloseBalloonOnWindowMove();
}

void TMain_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CloseBalloonOnWindowMove();
}

void TMain_Form::bringToFront()
{
    bringWindowToFront(this);
}

void TMain_Form::BtnCalcCapClick()
{
    // The form does no arithmetic itself. `Sender` tells the calculator which button asked, and
    // results come back through the CalcView overrides below.
    m_calculator.BtnCalcCapClick(Sender::BtnCalcCap);
}

void TMain_Form::BtnCalcBackClick()
{
    m_calculator.BtnCalcBackClick(Sender::BtnCalcBack);
}

void TMain_Form::SbnHelpFilesClick()
{
    // The help window is made and placed beside this one only when there is none, so on later
    // clicks it stays where the user moved it. If it has been destroyed, the QPointer is null and
    // a new one is made.
    if (!Help_Form) {
        Help_Form = new THelp_Form();
        Help_Form->move(THelp_Form::positionBeside(frameGeometry()));
    }
    Help_Form->showAndRestore();
}

void TMain_Form::LblWobClick()
{
    QDesktopServices::openUrl(Links::kPortal);
}

void TMain_Form::LblNodarClick()
{
    QDesktopServices::openUrl(Links::kAuthor);
}

// The texts are passed on as they stand, without conversion or checks here. A box's currentText is
// the content of its edit part, so a diameter that is not in the list counts too.
QString TMain_Form::inputText(InputField field) const
{
    switch (field) {
    case InputField::CbxOriginDia:
        return CbxOriginDia->currentText();
    case InputField::LEdtOriginLength:
        return LEdtOriginLength->text();
    case InputField::CbxMyDia:
        return CbxMyDia->currentText();
    case InputField::LEdtPerTurn:
        return LEdtPerTurn->text();
    case InputField::LEdtAvailableL:
        return LEdtAvailableL->text();
    case InputField::CbxBackingDia:
        return CbxBackingDia->currentText();
    }
    return {};
}

// Both resultText and setResultText use the pointer without a check, so a new ResultField needs a
// case here before it is used.
QLineEdit *TMain_Form::resultEdit(ResultField field) const
{
    switch (field) {
    case ResultField::EdtNewLength:
        return EdtNewLength;
    case ResultField::EdtResultTurns1:
        return EdtResultTurns1;
    case ResultField::EdtBackingLength:
        return EdtBackingLength;
    case ResultField::EdtResultTurns2:
        return EdtResultTurns2;
    }
    return nullptr;
}

QString TMain_Form::resultText(ResultField field) const
{
    return resultEdit(field)->text();
}

void TMain_Form::setResultText(ResultField field, const QString &text)
{
    QLineEdit *edit = resultEdit(field);
    // Read-only stops the user's typing but not setText, which leaves the caret at the end and
    // would scroll the start of a long text out of view.
    edit->setText(text);
    // Long results are read from their start.
    edit->setCursorPosition(0);
}

void TMain_Form::ShowWarningMessage(Message message)
{
    // With showMessageBox as the presenter this returns only once the box is dismissed, so the
    // caller waits here.
    MessagesInfo::ShowWarningMessage(m_presenter, messageText(message));
}

void TMain_Form::ShowInfoMessage(Message message)
{
    MessagesInfo::ShowInfoMessage(m_presenter, messageText(message));
}

THelp_Form *TMain_Form::helpForm() const
{
    // Null until help is first opened, and null again if that window is destroyed.
    return Help_Form;
}
