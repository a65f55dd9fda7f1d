// The data editor driven as the analyst drives it: clicks, keys and focus changes
// offscreen, every message box answered by a script.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "data/DataLoad.h"
#include "data/EditForm.h"
#include "data/EditorGrids.h"
#include "setup/KeyFilter.h"
#include "shell/Dialogs.h"

using namespace korvelan;
using namespace korvelan::app;

namespace {

// Three demand nodes and two candidate-only sites, all named, Euclidean.
std::string LoadSmall(ModelState& m, const QTemporaryDir& dir) {
  // Each file is written into the test's temporary directory, and its full path is handed back for
  // the load request.
  const auto write = [&dir](const char* name, const char* text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return file.fileName().toStdString();
  };
  // Coordinates follow each node's number, so with Euclidean distances node 1 at (0,0) is 10 from
  // Depot at (6,8), and Beta at (3,0) is 5 from Gamma at (0,4); the tests below rely on these two
  // distances.
  LoadRequest r;
  r.MetricCode = 'E';
  r.DemandFileName = write("d.euc", "1 0 0 10 10 100 <Alpha>\n2 3 0 20 20 200 <Beta>\n3 0 4 30 30 300 <Gamma>\n");
  r.ExtraSitesFileName = write("s.euc", "1 6 8 0 0 50 <Depot>\n2 9 0 0 0 60 <Yard>\n");
  // Returns the loader's error text; an empty string means the data set loaded.
  return LoadDataSet(m, r);
}

// Each message is kind letter, colon and text, for example "W: Conversion Error", kept in the
// order shown, so one comparison checks both what was said and its order.
QStringList Texts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& shown : dialogs.shown) texts << QString(shown.kind) + ": " + shown.text;
  return texts;
}

// The combo box's entries in order, without the placeholder text.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int k = 0; k < box->count(); ++k) items << box->itemText(k);
  return items;
}

// Swaps the key filter's beep hook for a counter while it lives.
struct BeepCounter {
  int beeps = 0;
  // The hook captures this, so it must not outlive the counter.
  BeepCounter() { KeyFilter::Beep() = [this] { ++beeps; }; }
  // Puts back a hook that does nothing, so a later beep does not reach a destroyed counter.
  ~BeepCounter() { KeyFilter::Beep() = [] {}; }
};

}  // namespace

class EditFormTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // One model for all tests; each Open reloads the small data set into it.
  ModelState model_;
  ScriptedDialogs dialogs_;
  // Declared after the model and the dialogs, so the form, which works on both, is destroyed
  // first.
  std::unique_ptr<TEditorForm> form_;

  // Opens the form afresh in the given mode with the small data set loaded.
  void Open(bool editable) {
    // The old form goes before the model is reloaded under it.
    form_.reset();
    // Fresh dialogs, so Texts holds only the messages of this opening.
    dialogs_ = ScriptedDialogs{};
    QCOMPARE(QString::fromStdString(LoadSmall(model_, dir_)), QString());
    form_ = std::make_unique<TEditorForm>(model_, dialogs_);
    form_->Open(editable);
    // The keyboard tests need the form to be the active window before any key is sent.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // Types into a grid cell and presses Enter, as the analyst edits it.
  void TypeIntoCell(QTableView* grid, int row, int column, const QString& text) {
    const QModelIndex cell = grid->model()->index(row, column);
    // Brings the cell into the viewport, so its visual rectangle can take the click, even in a
    // large grid.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    // F2 opens the cell's editor, which takes the focus; the checks below prove an editor, not the
    // grid, received it.
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != grid);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    // Selected, the old text is replaced by what is typed.
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The editor commits its text as it closes; a refused text is reported after that.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  // Types into a transform field and leaves it with Tab.
  void TypeIntoField(QLineEdit* field, const QString& text) {
    // Select and Backspace empty the field first, so only the new text is read.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    // Tab leaves the field, and leaving it is when the form reads the text.
    QTest::keyClick(field, Qt::Key_Tab);
  }

 private slots:
  // Runs both modes on one test, the editable one first.
  void modesSwitchEditingOnAndOff() {
    for (bool editable : {true, false}) {
      Open(editable);
      TEditorForm& f = *form_;
      for (QWidget* w : std::initializer_list<QWidget*>{f.SaveDistButton, f.SaveButton, f.MatrixUpdateButton,
                                                        f.DeleteNodeBox, f.CritDistEdit, f.ScaleDist,
                                                        f.ScaleDistCheckBox, f.TransformEdits[2][1]})
        QCOMPARE(w->isEnabled(), editable);
      // These stay usable in both modes: choosing nodes and closing do not change data.
      for (QWidget* w : std::initializer_list<QWidget*>{f.NameBox, f.RowCombo, f.ColCombo, f.CloseButton})
        QVERIFY(w->isEnabled());
      // Removal waits for a node to be chosen, in either mode.
      QVERIFY(!f.RemoveNodeButton->isEnabled());
      const QModelIndex cell = f.DistGrid->model()->index(0, 1);
      // Cell (0,1) is off the diagonal on the distances grid and a name-side column on the nodes
      // grid; both are editable only in the editable mode.
      QCOMPARE(bool(f.DistGrid->model()->flags(cell) & Qt::ItemIsEditable), editable);
      QCOMPARE(bool(f.DemandGrid->model()->flags(cell) & Qt::ItemIsEditable), editable);
    }
  }

  void showingFillsListsGridsAndTheIdentityTransform() {
    Open(true);
    TEditorForm& f = *form_;
    QCOMPARE(f.windowTitle(), QString("Edit Form"));
    QCOMPARE(f.Pages->tabText(0), QString("Demand &Info"));
    QCOMPARE(f.Pages->tabText(1), QString("&Distances"));
    // The three demand nodes come first, then the two sites, in the same order in all four lists.
    const QStringList labels = {"Alpha", "Beta", "Gamma", "Depot", "Yard"};
    for (QComboBox* box : {f.NameBox, f.DeleteNodeBox, f.RowCombo, f.ColCombo}) QCOMPARE(Items(box), labels);
    QCOMPARE(f.NameBox->placeholderText(), QString("Select Desired First Node"));
    QCOMPARE(f.DeleteNodeBox->placeholderText(), QString("Select Node to DELETE"));
    QCOMPARE(f.RowCombo->placeholderText(), QString("Demand (To) Node"));
    QCOMPARE(f.ColCombo->placeholderText(), QString("Facility (From) Node"));
    QAbstractItemModel* nodes = f.DemandGrid->model();
    QCOMPARE(nodes->headerData(3, Qt::Horizontal).toString(), QString("Demand"));
    // Row 3 is Depot, since the extra sites follow the demand nodes.
    QCOMPARE(nodes->index(3, 0).data().toString(), QString("Depot"));
    QCOMPARE(nodes->index(2, 4).data().toString(), QString("300"));
    QAbstractItemModel* distances = f.DistGrid->model();
    QCOMPARE(distances->headerData(4, Qt::Horizontal).toString(), QString("Yard"));
    QCOMPARE(distances->headerData(1, Qt::Vertical).toString(), QString("Beta"));
    // Beta at (3,0) and Gamma at (0,4): a distance of 5.
    QCOMPARE(distances->index(1, 2).data().toString(), QString("5"));
    QCOMPARE(f.DistGrid->Corner()->text(), QString("To  \\  From"));
    // The transform fields open on the identity: zero offsets, unit factors and exponents.
    QCOMPARE(f.TransformEdits[0][0]->text(), QString("0.000"));
    QCOMPARE(f.TransformEdits[3][1]->text(), QString("1.000"));
    QCOMPARE(f.TransformEdits[1][2]->text(), QString("1.000000"));
    QCOMPARE(f.TransformEdits[1][2]->objectName(), QString("Edit10"));
    QCOMPARE(f.CritDistEdit->text(), QString("10"));
    QCOMPARE(f.ScaleDist->text(), QString("1000000000"));
    // Sites without shown names: "Extra" in the lists, "Node" in the matrix headers.
    model_.ExtraNamesPresent = 0;
    f.FormShow();
    QCOMPARE(f.ColCombo->itemText(4), QString("Extra 5"));
    QCOMPARE(distances->headerData(4, Qt::Horizontal).toString(), QString("Node 5"));
  }

  void distanceCellEditKeepsTheNearestOrderCurrent() {
    Open(true);
    TEditorForm& f = *form_;
    f.Pages->setCurrentIndex(1);
    // From node 1 the distances are 0, 3, 4, 10 and 9 for nodes 1 to 5, so the sorted order is 1,
    // 2, 3, 5, 4, and node 4 ranks fifth.
    QCOMPARE(model_.NearestOrder.at(1, 5), 4);  // node 4 at 10 is the farthest from node 1
    // Row 0 is node 1 (To) and column 3 node 4 (From); it is stored as entry (1,4).
    TypeIntoCell(f.DistGrid, 0, 3, "1");
    QCOMPARE(model_.DistanceMatrix.at(1, 4), 1);
    QCOMPARE(model_.DistanceMatrix.at(4, 1), 10);
    // With 1 there, node 1's order becomes 1, 4, 2, 3, 5: node 4 moves to second place.
    QCOMPARE(model_.NearestOrder.at(1, 2), 4);
    // The reverse entry (4,1) still holds 10, so the largest distance stays 10.
    QCOMPARE(model_.MaxDistance, 10);
    // A negative distance is refused; the message names node 4 to node 1, column then row.
    TypeIntoCell(f.DistGrid, 0, 3, "-4");
    QCOMPARE(Texts(dialogs_),
             QStringList{"W: Distance from node 4 to node 1: [-4] is not a whole number from 0 to "
                         "2147483647.\nThe previous value is kept."}
                 .replaceInStrings("\n", "\r"));
    // The refused text leaves the stored value and the grid's text at the previous 1.
    QCOMPARE(model_.DistanceMatrix.at(1, 4), 1);
    QCOMPARE(f.DistGrid->model()->index(0, 3).data().toString(), QString("1"));
  }

  // The corner reads "To \ From": a cell's row is where the distance goes to and
  // its column where it comes from, and the cell's hint and messages say the same.
  void distanceCellsNameTheirNodesAsTheCornerReads() {
    Open(true);
    TEditorForm& f = *form_;
    // The page is changed by clicking its tab, as the analyst does.
    QTest::mouseClick(f.Pages->tabBar(), Qt::LeftButton, {}, f.Pages->tabBar()->tabRect(1).center());
    QCOMPARE(f.DistGrid->Corner()->text(), QString("To  \\  From"));
    const QModelIndex cell = f.DistGrid->model()->index(2, 0);
    // Row 3 is node 3 ("To"), column 1 node 1 ("From").
    QCOMPARE(f.DistGrid->model()->headerData(2, Qt::Vertical).toString(), QString("Gamma"));
    QCOMPARE(f.DistGrid->model()->headerData(0, Qt::Horizontal).toString(), QString("Alpha"));
    const QPoint at = f.DistGrid->visualRect(cell).center();
    // A tooltip help event sent to the viewport stands for the mouse resting on the cell; QTRY
    // waits until the tip is up.
    QHelpEvent hover(QEvent::ToolTip, at, f.DistGrid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.DistGrid->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), QString("Distance from node 1 to node 3"));
    // A refused text names the same direction as the tip: from the column's node to the row's.
    TypeIntoCell(f.DistGrid, 2, 0, "x");
    QCOMPARE(Texts(dialogs_),
             QStringList{"W: Distance from node 1 to node 3: [x] is not a whole number from 0 to "
                         "2147483647.\rThe previous value is kept."});
  }

  // Each visit starts in the first cell of the page shown, so what is typed goes
  // into the grid (never to the tab bar, whose keys would switch pages).
  void keyboardStartsInTheFirstCell() {
    // Viewing first, then editing: in both the first key must land in a cell.
    for (bool editable : {false, true}) {
      Open(editable);
      TEditorForm& f = *form_;
      QApplication::setActiveWindow(&f);  // offscreen, the window of a second form is not activated by itself
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.DemandGrid));
      QCOMPARE(f.DemandGrid->currentIndex(), f.DemandGrid->model()->index(0, 0));
      // The key goes to the grid: the current page must not change.
      QTest::keyClicks(QApplication::focusWidget(), "2");
      QCOMPARE(f.Pages->currentIndex(), 0);
      if (editable) {
        // In the editable mode the "2" typed opened the first cell's editor, so Return commits it
        // as node 1's name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell's editor commits as it closes
        QCOMPARE(QString::fromStdString(model_.Node(1).NodeName), QString("2"));
      }
      // On the distances page, moved away from the first cell, the next visit starts there again.
      QTest::mouseClick(f.Pages->tabBar(), Qt::LeftButton, {}, f.Pages->tabBar()->tabRect(1).center());
      // The current cell moves to (1,2), away from the first cell.
      QTest::mouseClick(f.DistGrid->viewport(), Qt::LeftButton, {},
                        f.DistGrid->visualRect(f.DistGrid->model()->index(1, 2)).center());
      f.CloseButton->click();
      // Reopened, the distances page is still the one shown, so its grid takes the focus at cell
      // (0,0).
      f.Open(editable);
      QApplication::setActiveWindow(&f);  // offscreen, a window shown again is not activated by itself
      QVERIFY(QTest::qWaitForWindowActive(&f));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.DistGrid));
      QCOMPARE(f.DistGrid->currentIndex(), f.DistGrid->model()->index(0, 0));
    }
  }

  void nodeCellEditsRenameAndRefuse() {
    Open(true);
    TEditorForm& f = *form_;
    // A new name is carried into the node lists and the distance headers.
    TypeIntoCell(f.DemandGrid, 1, 0, "Bravo");
    QCOMPARE(QString::fromStdString(model_.Node(2).NodeName), QString("Bravo"));
    QCOMPARE(f.NameBox->itemText(1), QString("Bravo"));
    QCOMPARE(f.DistGrid->model()->headerData(1, Qt::Horizontal).toString(), QString("Bravo"));
    // The demand edited changes Demand; LoadedDemand keeps the 20 read from the file.
    TypeIntoCell(f.DemandGrid, 1, 3, "12.5");
    QCOMPARE(double(model_.Node(2).Demand), 12.5);
    QCOMPARE(double(model_.Node(2).LoadedDemand), 20.0);
    // A negative fixed cost is refused and node 2 keeps 200.
    TypeIntoCell(f.DemandGrid, 1, 4, "-1");
    QCOMPARE(Texts(dialogs_),
             QStringList{"W: Fixed Cost of node 2: \"-1\" is negative; a fixed cost cannot be below 0.\r"
                         "The previous value is kept."});
    QCOMPARE(double(model_.Node(2).FixedCost), 200.0);
  }

  // Viewing writes nothing back, even a value whose decimal text is not exact.
  void readOnlyViewingWritesNothingBack() {
    Open(false);
    // Values with no exact short decimal text: if viewing wrote the shown text back, they would
    // change.
    model_.Node(1).Demand = 1.0L / 3;
    model_.Node(1).XCoord = 0.1 + 0.2;
    TEditorForm& f = *form_;
    const QModelIndex cell = f.DemandGrid->model()->index(0, 3);
    // Double-click and typing, in view mode, try to start edits on both grids.
    QTest::mouseDClick(f.DemandGrid->viewport(), Qt::LeftButton, {}, f.DemandGrid->visualRect(cell).center());
    QTest::keyClicks(f.DemandGrid, "77");
    QTest::keyClick(f.DemandGrid, Qt::Key_Return);
    f.Pages->setCurrentIndex(1);
    f.DistGrid->setFocus();
    QTest::keyClicks(f.DistGrid, "9");
    QTest::keyClick(f.DistGrid, Qt::Key_Tab);
    f.CloseButton->click();
    // Exact comparisons: the values must be the very ones set, not ones read back from text.
    QCOMPARE(model_.Node(1).Demand, 1.0L / 3);
    QCOMPARE(model_.Node(1).XCoord, 0.1 + 0.2);
    // The diagonal stays 0 after "9" was typed on the distances grid.
    QCOMPARE(model_.DistanceMatrix.at(1, 1), 0);
    QVERIFY(dialogs_.shown.isEmpty());
  }

  void transformFieldsFilterKeysAndReadWhenLeft() {
    Open(true);
    BeepCounter beeps;
    TEditorForm& f = *form_;
    f.Pages->setCurrentIndex(1);
    QLineEdit* exponent = f.TransformEdits[3][2];
    exponent->setFocus();
    exponent->selectAll();
    // The "x" is refused with one beep, and only "2" reaches the field.
    QTest::keyClicks(exponent, "2x");
    QCOMPARE(beeps.beeps, 1);
    QCOMPARE(exponent->text(), QString("2"));
    // Close is disabled while a transform field holds unread text; leaving the field reads it and
    // enables Close again.
    QVERIFY(!f.CloseButton->isEnabled());
    QTest::keyClick(exponent, Qt::Key_Tab);
    QVERIFY(f.CloseButton->isEnabled());
    QCOMPARE(f.Transform.rows[3].TransformExponent, 2.0);
    // Read, the exponent is shown again with six decimals.
    QCOMPARE(exponent->text(), QString("2.000000"));

    // Four bad texts, one message each, in the order the fields were left.
    TypeIntoField(f.TransformEdits[0][0], "2000000000");
    TypeIntoField(f.TransformEdits[1][1], "1.2.3");
    TypeIntoField(f.ScaleDist, "05");
    TypeIntoField(f.CritDistEdit, "7.5");
    QCOMPARE(Texts(dialogs_),
             (QStringList{"W: Invalid Parameter Value.  Must have 0.00 <= X <= 1000000000.00", "W: Conversion Error",
                          "W: Specified value did not convert correctly... Warning\rDefault value used and shown",
                          "W: Specified value did not convert correctly... Warning\rDefault value used and shown"}));
    // The out-of-range offset goes back to its previous text.
    QCOMPARE(f.TransformEdits[0][0]->text(), QString("0.000"));
    QCOMPARE(f.ScaleDist->text(), QString("5"));
    QCOMPARE(f.Transform.MaxScaleDistance, 5);
    // The critical distance refused as "7.5" stays at 10.
    QCOMPARE(f.Transform.CriticalDistance, 10);
    QCOMPARE(beeps.beeps, 3);  // the "x" and the two conversions
    QCOMPARE(model_.CoverageDistanceSet, uint8_t(1));
  }

  // The transform set with the mouse and keys, scaled, then the grid shows it.
  void matrixUpdateWithTheMouse() {
    Open(true);
    TEditorForm& f = *form_;
    f.Pages->setCurrentIndex(1);
    // Distances up to 5 count as near, the rest as far.
    TypeIntoField(f.CritDistEdit, "5");
    TypeIntoField(f.TransformEdits[1][1], "2");   // near entries doubled
    TypeIntoField(f.TransformEdits[3][0], "100");  // far entries + 100
    TypeIntoField(f.ScaleDist, "55");
    // A check box takes the click on its indicator, at its left end.
    QTest::mouseClick(f.ScaleDistCheckBox, Qt::LeftButton, {}, QPoint(8, f.ScaleDistCheckBox->height() / 2));
    QVERIFY(f.Transform.ScaleDistances);
    QTest::mouseClick(f.MatrixUpdateButton, Qt::LeftButton);
    QCOMPARE(Texts(dialogs_), (QStringList{"I: Cover Dist Local = 5",
                                           "I: <<< DISTANCES WILL BE SCALED SO MAXIMUM DISTANCE = 55.0 >>>"}));
    // The largest new value is 110 (node 1 to node 4 at 10); every value is halved.
    QCOMPARE(model_.DistanceMatrix.at(1, 4), 55);
    // Node 1 to node 2 at 3 is near: doubled to 6, then halved to 3.
    QCOMPARE(model_.DistanceMatrix.at(1, 2), 3);   // 2 x 3 = 6
    // Node 2 at (3,0) to node 5 at (9,0) is 6, far: 100 + 6 = 106, then halved to 53.
    QCOMPARE(model_.DistanceMatrix.at(2, 5), 53);  // 100 + 6 = 106
    // The diagonal stays 0: doubled and halved, 0 is still 0.
    QCOMPARE(model_.DistanceMatrix.at(2, 2), 0);
    QCOMPARE(model_.MaxDistance, 55);
    // Row 1 is node 2 and column 4 node 5, so the grid shows entry (2,5).
    QCOMPARE(f.DistGrid->model()->index(1, 4).data().toString(), QString("53"));
  }

  void removingANodeRenumbersAndReports() {
    Open(true);
    TEditorForm& f = *form_;
    QVERIFY(!f.RemoveNodeButton->isEnabled());
    f.DeleteNodeBox->setFocus();
    QTest::keyClick(f.DeleteNodeBox, Qt::Key_Down);  // the first item...
    QTest::keyClick(f.DeleteNodeBox, Qt::Key_Down);
    QTest::keyClick(f.DeleteNodeBox, Qt::Key_Down);  // ...then the third: Gamma
    // The node is numbered from 1, as shown in the list.
    QCOMPARE(f.NodeToRemove, 3);
    QVERIFY(f.RemoveNodeButton->isEnabled());
    QTest::mouseClick(f.RemoveNodeButton, Qt::LeftButton);
    // Gamma was a demand node, so both the node count and the demand count drop by one.
    QCOMPARE(Texts(dialogs_), (QStringList{"I: Delete No = 3", "I: Numbnodes = 4"}));
    QCOMPARE(int(model_.Numbnodes), 4);
    QCOMPARE(int(model_.NumDemandNodes), 2);
    QCOMPARE(Items(f.NameBox), (QStringList{"Alpha", "Beta", "Depot", "Yard"}));
    // The choice is cleared after the removal, and with it the button.
    QCOMPARE(f.NodeToRemove, 0);
    QVERIFY(!f.RemoveNodeButton->isEnabled());
    QCOMPARE(f.DistGrid->model()->rowCount(), 4);
  }

  void networkDataKeepsItsNodes() {
    Open(true);
    // With network distances a node can be chosen but not removed.
    model_.MetricCode = 'N';
    TEditorForm& f = *form_;
    f.DeleteNodeBox->setFocus();
    QTest::keyClick(f.DeleteNodeBox, Qt::Key_Down);
    // One Down chooses the first node, yet the button stays disabled.
    QCOMPARE(f.NodeToRemove, 1);
    QVERIFY(!f.RemoveNodeButton->isEnabled());
  }

  void savingWritesFilesTheLoadFormReads() {
    Open(true);
    TEditorForm& f = *form_;
    const QString demand = dir_.filePath("saved.euc"), distances = dir_.filePath("saved.eud");
    // A demand that is not whole makes saving ask first, since the file holds whole numbers.
    model_.Node(2).Demand = 20.5L;
    // The first answer is No: nothing is written, and the one question is the only message.
    dialogs_.answers = {false};
    // The scripted save dialogs hand back these paths in turn.
    dialogs_.saveFiles = {demand};
    QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    QVERIFY(!QFile::exists(demand));
    QCOMPARE(dialogs_.shown.size(), 1);
    QVERIFY(dialogs_.shown[0].text.startsWith("The demand data file holds demand and fixed cost as whole numbers."));
    dialogs_.answers = {true};
    QTest::mouseClick(f.SaveButton, Qt::LeftButton);
    QVERIFY(QFile::exists(demand));
    dialogs_.saveFiles = {distances};
    QTest::mouseClick(f.SaveDistButton, Qt::LeftButton);
    QCOMPARE(dialogs_.saveTitles, (QStringList{"Save the demand data", "Save the distances"}));
    ModelState back;
    LoadRequest r;
    r.DemandFileName = demand.toStdString();
    // The distances are read from the saved file, not computed, so the reload checks the saved
    // matrix itself.
    r.ComputeDistances = false;
    r.DistanceFileName = distances.toStdString();
    QCOMPARE(QString::fromStdString(LoadDataSet(back, r)), QString());
    // All five nodes come back as demand nodes, sites included.
    QCOMPARE(int(back.NumDemandNodes), 5);
    QCOMPARE(double(back.Node(2).Demand), 20.0);  // 20.5 to the even neighbour
    QCOMPARE(QString::fromStdString(back.Node(4).NodeName), QString("Depot"));
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) QCOMPARE(back.DistanceMatrix.at(i, j), model_.DistanceMatrix.at(i, j));
  }

  void exitHidesTheFormAndHandsBack() {
    Open(true);
    TEditorForm& f = *form_;
    QSignalSpy finished(&f, &TEditorForm::finished);
    f.TransformEdits[0][1]->setFocus();
    // Typed but not yet read: the field is still being edited.
    QTest::keyClicks(f.TransformEdits[0][1], "5");
    QTest::mouseClick(f.CloseButton, Qt::LeftButton);  // disabled while the field is typed in
    QVERIFY(f.isVisible());
    f.close();  // the close box reads the field and leaves
    QVERIFY(f.isHidden());
    // Hidden, the form signals once that it is finished.
    QCOMPARE(finished.count(), 1);
  }

  // 300 nodes: the grids hold every entry and the lists move the view to any node.
  void largeMatrixScrollsToAnyNode() {
    // Built without a file: 300 nodes, all demand nodes.
    form_.reset();
    model_ = ModelState{};
    SetNodeCount(model_, 300);
    model_.NumDemandNodes = model_.Numbnodes;
    for (int i = 1; i <= 300; ++i)
      for (int j = 1; j <= 300; ++j) model_.DistanceMatrix.at(i, j) = 1000 * i + j;
    form_ = std::make_unique<TEditorForm>(model_, dialogs_);
    form_->Open(false);
    TEditorForm& f = *form_;
    f.Pages->setCurrentIndex(1);
    QCOMPARE(f.DistGrid->model()->rowCount(), 300);
    QCOMPARE(f.DistGrid->model()->columnCount(), 300);
    f.RowCombo->setFocus();
    // Setting the index alone does not emit activated, which Qt sends only for the user's choice,
    // so the test emits it as a click would.
    f.RowCombo->setCurrentIndex(249);
    emit f.RowCombo->activated(249);
    f.ColCombo->setCurrentIndex(119);
    emit f.ColCombo->activated(119);
    // The first shown row and column are node numbers, one more than the grid's row 249 and column
    // 119.
    QCOMPARE(f.FirstShownRow, 250);
    QCOMPARE(f.FirstShownColumn, 120);
    // The cell at the viewport's top-left corner is the first one on view.
    const QModelIndex topLeft = f.DistGrid->indexAt(QPoint(2, 2));
    QCOMPARE(topLeft.row(), 249);
    QCOMPARE(topLeft.column(), 119);
    QCOMPARE(topLeft.data().toString(), QString("250120"));
    // Scrolled to the bottom, the first shown row follows the scroll bar; rows above 280 are among
    // the last of the 300.
    f.DistGrid->verticalScrollBar()->setValue(f.DistGrid->verticalScrollBar()->maximum());
    QVERIFY(f.FirstShownRow > 280);
  }
};

// Creates the application and runs each private slot in turn; they share the model and the
// temporary directory, so each one opens the form afresh.
QTEST_MAIN(EditFormTest)
#include "EditFormTest.moc"
