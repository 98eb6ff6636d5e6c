#pragma once
// The program's Qt side, installed once after the application object exists
// and before the first window: Qt's own texts in the program's language,
// message dialogs and progress for the model, pictures, the weather import,
// map requests, the yield dialogs and the quotation library. The program and
// the tools that run its windows (the guide's pictures) install the same.

class QApplication;

namespace App {

void InstallQtSetup(QApplication& app);

} // namespace App
