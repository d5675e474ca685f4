// Program entry. Replaced by the full window set as the windows land.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ondalis");
    QLabel label("Ondalis");
    label.resize(800, 600);
    label.show();
    return app.exec();
}
