#pragma once
// The quit action for buttons: code calls QuitGame::Quit(); content binds a button to a
// QuitGame component's method "Quit".

#include "engine/core/Component.h"

namespace ZEM {

class QuitGame : public engine::Component {
public:
    /// Asks the application to quit after this frame.
    static void Quit();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Quit", &QuitGame::QuitFromBinding);
    }

private:
    void QuitFromBinding() { Quit(); }
};

}  // namespace ZEM
