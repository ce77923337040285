/*
 * Declares the calculator's main window, which is both the widget on screen and the view its
 * calculator works through. The click handlers pass the work to m_calculator, and the private
 * CalcView overrides let it read the inputs, write the results and show messages. As with any
 * widget, a QApplication must exist before the window is constructed.
 */
#pragma once

#include "calc/engine.h"
#include "messagesinfo.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TBalloonHint;
class TComboBox;
class TLabeledEdit;
class THelp_Form;

// CalcView is a private base, so code outside this class cannot pass the window as a view; the
// constructor hands it to the calculator.
class TMain_Form : public QWidget, private szpulex::calc::CalcView
{
    Q_OBJECT

public:
    // `decimalSeparator` is the locale's, used in the lists, the guarded
    // entry and every conversion between numbers and text.
    explicit TMain_Form(QChar decimalSeparator,
                        MessagesInfo::Presenter presenter = MessagesInfo::showMessageBox);
    ~TMain_Form() override;

    // Brings the window to the front, restored if minimised; a second
    // start of the program asks for this.
    void bringToFront();

    THelp_Form *helpForm() const;

    void BtnCalcCapClick();
    void BtnCalcBackClick();
    void SbnHelpFilesClick();
    void LblWobClick();
    void LblNodarClick();

    // The invalid-input balloon, shared by the three diameter boxes.
    void ShowComboBalloonHint(QWidget *sender);
    void CloseComboBalloonHint();
    TBalloonHint *balloon() const { return BlnInvalidInput; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CloseBalloonOnAppSwitch();
    void CloseBalloonOnWindowMove();
    void createHeader();
    void createOriginalPanel();
    void createMyLinePanel();
    void createBackingPanel();
    void setTabOrder();
    void connectEvents();
    void FormCreate();

    QString inputText(szpulex::calc::InputField field) const override;
    QString resultText(szpulex::calc::ResultField field) const override;
    void setResultText(szpulex::calc::ResultField field, const QString &text) override;
    void ShowWarningMessage(szpulex::calc::Message message) override;
    void ShowInfoMessage(szpulex::calc::Message message) override;

    QLineEdit *resultEdit(szpulex::calc::ResultField field) const;

    const QChar m_ds;
    MessagesInfo::Presenter m_presenter;
    szpulex::calc::SpoolCalculator m_calculator;
    // Clears itself when the help window is destroyed, which matters because that window has no
    // parent and is deleted by hand in the destructor.
    QPointer<THelp_Form> Help_Form;
    // A child of this window, so Qt frees it. The pointer is plain and used again for later
    // refusals, so the balloon must not delete itself on closing.
    TBalloonHint *BlnInvalidInput = nullptr;

    // The constructor sets the pointers from here on, and the widgets belong to their Qt parents.
    QLabel *LblAppName = nullptr;
    QLabel *LblDesc = nullptr;
    QLabel *LblWob = nullptr;
    QLabel *LblWritten = nullptr;
    QLabel *ImgMainImage = nullptr;
    QLabel *ImgWob = nullptr;
    QLabel *LblVersion = nullptr;
    QToolButton *SbnHelpFiles = nullptr;
    QLabel *LblAuthor = nullptr;
    QLabel *LblNodar = nullptr;

    QGroupBox *GbOriginal = nullptr;
    TComboBox *CbxOriginDia = nullptr;
    TLabeledEdit *LEdtOriginLength = nullptr;
    TLabeledEdit *LEdtPerTurn = nullptr;

    QGroupBox *GbMyLine = nullptr;
    TComboBox *CbxMyDia = nullptr;
    QLineEdit *EdtNewLength = nullptr;
    QLineEdit *EdtResultTurns1 = nullptr;
    QPushButton *BtnCalcCap = nullptr;

    QGroupBox *GbBacking = nullptr;
    TLabeledEdit *LEdtAvailableL = nullptr;
    TComboBox *CbxBackingDia = nullptr;
    QLineEdit *EdtBackingLength = nullptr;
    QLineEdit *EdtResultTurns2 = nullptr;
    QPushButton *BtnCalcBack = nullptr;
};
