#pragma once
#include <QDialog>

#include "GisPreview.h"
#include "data/GisFieldChoice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korvelan::app {

// The field-mapping dialog of a GIS import: the layer's first rows, its
// coordinate reference system and feature count, and a choice of field for
// each value the nodes take (demand, a second demand, fixed cost, name, and
// x and y for a layer of coordinate columns), with a box to state the system
// the coordinates are in. It opens on a proposed mapping.
class TGisFieldMapForm : public QDialog {
  Q_OBJECT
 public:
  TGisFieldMapForm(const gis::LayerPreview& preview, GisLayerRole role, const GisFieldChoice& proposal,
                   QWidget* parent = nullptr);

  // The mapping as the controls show it.
  GisFieldChoice Choice() const;

  QTableWidget* FirstRows;
  QLabel* LayerLabel;
  QLabel* CrsLabel;
  QComboBox* DemandField;   // demand nodes only
  QComboBox* Demand2Field;  // demand nodes only
  QComboBox* FixedCostField;
  QComboBox* NameField;
  QComboBox* XField;
  QComboBox* YField;
  QLineEdit* CrsBox;
  QPushButton* ImportButton;
  QPushButton* CancelButton;

 private:
  QComboBox* FieldBox(const QStringList& fields, const std::string& chosen);
  void BuildRows(const gis::LayerPreview& preview);
};

// The text a field box shows for "no field".
inline const QString NoField = "(none)";

}  // namespace korvelan::app
