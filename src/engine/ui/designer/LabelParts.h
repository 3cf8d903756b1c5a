#pragma once

namespace base {
class Messages;
}

namespace engine::ui {

class DesignerWindow;

// What the designer of a label project adds to the window: the sheet's stock in
// the property panel ("Papel y etiquetas..."), the first label of a part-used
// sheet, and the sheet view one click away (Ver > Hoja de etiquetas, F6): the
// label drawn with the samples in every place of the sheet, where a click picks
// the label the print starts from.
void addLabelParts(DesignerWindow& window, base::Messages& messages);

} // namespace engine::ui
