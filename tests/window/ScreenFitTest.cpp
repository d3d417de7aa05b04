// The window on the screen each run describes (ctest runs this suite on a desktop screen, a 1024 x 600
// screen, and a 1920 x 1080 screen at scale 2): it opens wholly on it with room for a title bar, at its
// designed size where the screen allows, with every caption whole, and growing gives the room to the
// source list.
#include "WindowFixture.h"

#include "window/Controls.h"
#include "window/WindowPlacement.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace listora;
using namespace listora::testing;

namespace {

const QSize kDesignSize(804, 627);

// The shown controls whose caption is smaller than it needs, or that reach out of their parent where
// no one sees them, by name.
QStringList cutCaptions(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->objectName().isEmpty() ||
            !(qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)))
            continue;
        const QSize needed = control->minimumSizeHint();
        const bool spills = !control->parentWidget()->rect().contains(control->geometry());
        if (control->width() < needed.width() || control->height() < needed.height() || spills)
            cut << control->objectName();
    }
    return cut;
}

} // namespace

class ScreenFitTest : public QObject
{
    Q_OBJECT
private slots:
    void opensWhollyOnTheScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("allOperations");
        QTest::addColumn<bool>("cleanTab");
        QTest::newRow("built-in") << QString() << false << false;
        QTest::newRow("built-in, every operation") << QString() << true << false;
        QTest::newRow("English") << "en" << false << false;
        QTest::newRow("English, every operation") << "en" << true << false;
        QTest::newRow("Traditional Chinese") << "zh_TW" << false << false;
        QTest::newRow("built-in, clean tab") << QString() << false << true;
        QTest::newRow("English, clean tab") << "en" << false << true;
    }

    void opensWhollyOnTheScreen()
    {
        QFETCH(QString, language);
        QFETCH(bool, allOperations);
        QFETCH(bool, cleanTab);
        WindowFixture f;
        MainWindow& window = language.isEmpty() ? f.open() : f.openIn(language.toStdString());
        window.showAllOperations(allOperations);
        if (cleanTab)
            f.find<QTabWidget>(componentName::tabs)->setCurrentWidget(f.find<QWidget>("cleanTab"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                                                                       .arg(window.width())
                                                                       .arg(window.height())
                                                                       .arg(window.x())
                                                                       .arg(window.y())
                                                                       .arg(available.width())
                                                                       .arg(available.height())));
        QVERIFY(window.width() + kFrameAllowance.width() <= available.width());
        QVERIFY(window.height() + kFrameAllowance.height() <= available.height());
        if ((kDesignSize + kFrameAllowance).boundedTo(available.size()) == kDesignSize + kFrameAllowance)
            QCOMPARE(window.size(), kDesignSize);
        QCOMPARE(cutCaptions(window), QStringList());
    }

    // A size and place kept from a larger screen, or from one that is gone, come back onto this one.
    void keptPlaceComesBackOntoTheScreen()
    {
        WindowFixture f;
        QByteArray kept;
        {
            MainWindow& earlier = f.open();
            earlier.setGeometry(3000, 2000, 2400, 1500);
            kept = earlier.saveGeometry().toBase64();
        }
        f.programFolder.write("tools-setting.ini", "windowgeometry=" + kept.toStdString() + "\r\n");
        MainWindow& window = f.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY(available.contains(window.frameGeometry()));
        QVERIFY(window.height() + kFrameAllowance.height() <= available.height());
    }

    // At its smallest the window cuts no caption and the output's note keeps clear of the link beside it.
    void smallestWindowKeepsEveryCaptionWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("built-in") << QString();
        QTest::newRow("English") << "en";
        QTest::newRow("Traditional Chinese") << "zh_TW";
    }

    void smallestWindowKeepsEveryCaptionWhole()
    {
        QFETCH(QString, language);
        WindowFixture f;
        MainWindow& window = language.isEmpty() ? f.open() : f.openIn(language.toStdString());
        window.showAllOperations(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(window.minimumSizeHint());
        QTRY_COMPARE(window.size(), window.minimumSizeHint());

        QCOMPARE(cutCaptions(window), QStringList());
        const QWidget* note = f.find<QWidget>(componentName::outputPathNote);
        const QWidget* link = f.find<QWidget>(componentName::aboutLink);
        QVERIFY(!note->geometry().intersects(link->geometry()));

        // The clean tab at that size: its steps and files as wide as the room they scroll in.
        f.find<QTabWidget>(componentName::tabs)->setCurrentWidget(f.find<QWidget>("cleanTab"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(cutCaptions(window), QStringList());
        for (const VerticalScrollArea* area : f.find<QWidget>("cleanTab")->findChildren<VerticalScrollArea*>())
            QVERIFY(area->widget()->width() <= area->viewport()->width());
    }

    void growingGivesTheRoomToTheSourceList()
    {
        WindowFixture f;
        MainWindow& window = f.open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sources = f.find<QWidget>(componentName::sourceList);
        const QWidget* operations = f.button(groupByDomain)->parentWidget();
        auto* operationsArea = qobject_cast<VerticalScrollArea*>(operations->parentWidget()->parentWidget());
        QVERIFY(operationsArea);
        const QSize before = window.size();
        const QSize sourcesBefore = sources->size();
        const int areaBefore = operationsArea->height();

        window.resize(before + QSize(500, 300));
        QTRY_COMPARE(window.size(), before + QSize(500, 300));
        QTRY_COMPARE(sources->width(), sourcesBefore.width() + 500);

        // The operation rows get no more than they need; all the rest goes to the source list.
        QCOMPARE(operationsArea->height(), operationsArea->sizeHint().height());
        QCOMPARE(sources->height() - sourcesBefore.height(), 300 - (operationsArea->height() - areaBefore));
        QCOMPARE(cutCaptions(window), QStringList());
    }
};

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
