// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/gui/ChartBuilder.h"

#include "platform/Files.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRubberBand>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QTextOption>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tav::plots::gui {

namespace {
/// Marks the axes whose ticks Qt spreads over the nice range it chose (an automatic range).
constexpr const char* NiceTicksProperty = "niceTicks";
} // namespace

namespace {

bool isXy(short type)
{
    return type == XyChart || type == BinodalChart || type == NotesChart;
}

/// The value drawn for a stored value: a reversed axis holds negated values and is drawn the other
/// way, so the view shows the caller's values running backwards.
double shown(const ChartAxis& axis, double stored)
{
    return axis.reversed ? -stored : stored;
}

QAbstractAxis* makeValueAxis(const ChartAxis& axis, const std::vector<double>& data)
{
    double low = 1e300, high = -1e300;
    for (double v : data) {
        const double s = shown(axis, v);
        if (axis.log && s <= 0)
            continue;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    if (axis.fixed) {
        low = std::min(shown(axis, axis.min), shown(axis, axis.max));
        high = std::max(shown(axis, axis.min), shown(axis, axis.max));
    }
    if (low > high) {
        low = axis.log ? 1 : 0;
        high = axis.log ? 10 : 1;
    } else if (low == high) {
        low = axis.log ? low / 2 : low - 1;
        high = axis.log ? high * 2 : high + 1;
    }
    QAbstractAxis* result = nullptr;
    if (axis.log) {
        auto* logAxis = new QLogValueAxis;
        logAxis->setBase(10);
        logAxis->setLabelFormat("%g");
        logAxis->setRange(low, high);
        result = logAxis;
    } else {
        auto* valueAxis = new QValueAxis;
        valueAxis->setRange(low, high);
        if (!axis.fixed) {
            valueAxis->applyNiceNumbers();
            valueAxis->setProperty(NiceTicksProperty, true);
        } else {
            // A range the user set keeps its ends; its ticks stand at round values within it.
            const AxisTicks ticks = roundTicks(low, high);
            valueAxis->setTickType(QValueAxis::TicksDynamic);
            valueAxis->setTickAnchor(ticks.first);
            valueAxis->setTickInterval(ticks.step);
        }
        valueAxis->setLabelFormat("%g");
        result = valueAxis;
    }
    result->setReverse(axis.reversed);
    result->setTitleText(QString::fromStdString(axis.title));
    return result;
}

QPen curvePen(const ChartCurve& curve, const QColor& colour)
{
    QPen pen(colour);
    pen.setWidthF(1.5);
    if (curve.tiePattern)
        pen.setStyle(Qt::DashLine);
    return pen;
}

/// Height in pixels of the horizontal axis's tick labels and title below the plot area.
constexpr double AxisBand = 44;

QRectF percentRect(const PlaceRect& place, const QSizeF& size)
{
    const double w = size.width() / 100, h = size.height() / 100;
    const double bottom = place.bottom < 0 ? 100 : place.bottom;
    const double right = place.right < 0 ? 100 : place.right;
    return QRectF(QPointF(place.left * w, place.top * h), QPointF(right * w, bottom * h));
}

} // namespace

ChartView::ChartView(QWidget* parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::white);
}

void ChartView::showModel(const ChartModel& model)
{
    m_model = model;
    auto* graph = new QChart;
    graph->setBackgroundRoundness(0);
    // The chart keeps its title, but the view draws it: with the plot area placed by the view,
    // the chart would neither centre it again after a resize nor show more than fits one line.
    graph->setTitle(QString::fromStdString(model.title));
    QFont titleFont = graph->titleFont();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    graph->setTitleFont(titleFont);
    graph->setTitleBrush(Qt::transparent);

    std::vector<double> horizontalData, verticalData;
    for (const ChartCurve& curve : model.curves) {
        horizontalData.insert(horizontalData.end(), curve.horizontal.begin(),
                              curve.horizontal.end());
        verticalData.insert(verticalData.end(), curve.vertical.begin(), curve.vertical.end());
    }

    if (isXy(model.type)) {
        QAbstractAxis* hAxis = makeValueAxis(model.horizontal, horizontalData);
        QAbstractAxis* vAxis = makeValueAxis(model.vertical, verticalData);
        graph->addAxis(hAxis, Qt::AlignBottom);
        graph->addAxis(vAxis, Qt::AlignLeft);
        auto addCurve = [&](const ChartCurve& curve, bool inLegend, int number) {
            QXYSeries* series = nullptr;
            const bool markers = curve.markers && !model.pointsHidden;
            if (curve.line) {
                auto* line = new QLineSeries;
                line->setPointsVisible(markers);
                series = line;
            } else {
                auto* scatter = new QScatterSeries;
                scatter->setMarkerSize(7);
                series = scatter;
            }
            series->setName(QString::fromStdString(curve.name));
            for (std::size_t i = 0; i < curve.vertical.size(); ++i)
                series->append(shown(model.horizontal, curve.horizontal[i]),
                               shown(model.vertical, curve.vertical[i]));
            graph->addSeries(series);
            series->attachAxis(hAxis);
            series->attachAxis(vAxis);
            QColor colour = curve.coloured
                                ? QColor(curve.colour.red, curve.colour.green, curve.colour.blue)
                                : series->color();
            if (!inLegend)
                colour = Qt::darkGray;
            if (curve.line)
                series->setPen(curvePen(curve, colour));
            series->setColor(colour);
            if (auto* scatter = qobject_cast<QScatterSeries*>(series))
                scatter->setBorderColor(colour);
            if (!inLegend || !model.legend)
                for (QLegendMarker* marker : graph->legend()->markers(series))
                    marker->setVisible(false);
            (void)number;
        };
        for (std::size_t c = 0; c < model.curves.size(); ++c)
            addCurve(model.curves[c], true, int(c));
        for (const ChartCurve& tie : model.tieLines)
            addCurve(tie, false, -1);
    } else {
        // Bar and category charts: the categories of the longest curve label the axis.
        QStringList categories;
        for (const ChartCurve& curve : model.curves)
            if (curve.categories.size() > std::size_t(categories.size())) {
                categories.clear();
                for (const std::string& label : curve.categories)
                    categories << QString::fromStdString(label);
            }
        auto* categoryAxis = new QBarCategoryAxis;
        categoryAxis->append(categories);
        const ChartAxis& valueModel = model.horizontalBars ? model.horizontal : model.vertical;
        const ChartAxis& categoryModel = model.horizontalBars ? model.vertical : model.horizontal;
        categoryAxis->setTitleText(QString::fromStdString(categoryModel.title));
        QAbstractAxis* valueAxis = makeValueAxis(valueModel, verticalData);
        graph->addAxis(categoryAxis, model.horizontalBars ? Qt::AlignLeft : Qt::AlignBottom);
        graph->addAxis(valueAxis, model.horizontalBars ? Qt::AlignBottom : Qt::AlignLeft);
        if (model.type == BarChart) {
            QAbstractBarSeries* bars =
                model.horizontalBars ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
            for (const ChartCurve& curve : model.curves) {
                auto* set = new QBarSet(QString::fromStdString(curve.name));
                for (double v : curve.vertical)
                    set->append(shown(valueModel, v));
                if (curve.coloured)
                    set->setColor(QColor(curve.colour.red, curve.colour.green, curve.colour.blue));
                bars->append(set);
            }
            graph->addSeries(bars);
            bars->attachAxis(categoryAxis);
            bars->attachAxis(valueAxis);
        } else {
            for (const ChartCurve& curve : model.curves) {
                auto* line = new QLineSeries;
                line->setName(QString::fromStdString(curve.name));
                line->setPointsVisible(curve.markers && !model.pointsHidden);
                for (std::size_t i = 0; i < curve.vertical.size(); ++i)
                    line->append(double(i), shown(valueModel, curve.vertical[i]));
                graph->addSeries(line);
                line->attachAxis(categoryAxis);
                line->attachAxis(valueAxis);
                if (curve.coloured) {
                    const QColor colour(curve.colour.red, curve.colour.green, curve.colour.blue);
                    line->setPen(curvePen(curve, colour));
                    line->setColor(colour);
                }
            }
        }
    }

    graph->legend()->setVisible(model.legend);
    if (model.legend) {
        graph->legend()->detachFromChart();
        graph->legend()->setBackgroundVisible(false);
        graph->legend()->setMarkerShape(model.type == BarChart || model.pointsHidden
                                            ? QLegend::MarkerShapeRectangle
                                            : QLegend::MarkerShapeFromSeries);
    }

    QChart* old = chart();
    setChart(graph);
    delete old;
    m_jobPanel = m_notes1 = m_notes2 = nullptr;
    m_title = nullptr;
    if (!model.title.empty()) {
        m_title = new QGraphicsTextItem(graph);
        m_title->setFont(titleFont);
        m_title->setPlainText(QString::fromStdString(model.title));
        QTextOption centred = m_title->document()->defaultTextOption();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setWrapMode(QTextOption::WordWrap);
        m_title->document()->setDefaultTextOption(centred);
    }
    auto panel = [graph](const std::string& text) {
        auto* item = new QGraphicsSimpleTextItem(QString::fromStdString(text), graph);
        QFont font = item->font();
        font.setPointSize(8);
        item->setFont(font);
        return item;
    };
    if (!model.jobPanel.empty())
        m_jobPanel = panel(model.jobPanel);
    if (!model.notes1.empty())
        m_notes1 = panel(model.notes1);
    if (!model.notes2.empty())
        m_notes2 = panel(model.notes2);
    placeComponents();
}

void ChartView::placeComponents()
{
    QChart* graph = chart();
    const QSizeF size(viewport()->size());
    if (size.isEmpty())
        return;
    graph->setGeometry(QRectF(QPointF(0, 0), size));
    graph->setPlotArea(percentRect(m_model.plotArea, size));
    if (m_model.legend) {
        // The legend keeps clear of the horizontal axis's labels and title under the plot area.
        QRectF place = percentRect(m_model.legendPlace, size);
        const QRectF plot = percentRect(m_model.plotArea, size);
        place.setTop(std::max(place.top(), plot.bottom() + AxisBand));
        graph->legend()->setGeometry(place);
    }
    if (m_title) {
        // The whole width less a margin each side: the text is centred in it, in as many lines
        // as it needs.
        const double margin = std::min(8.0, size.width() / 10);
        m_title->setTextWidth(std::max(1.0, size.width() - 2 * margin));
        m_title->setPos(margin, 2);
    }
    if (m_jobPanel) {
        QPointF at = percentRect(m_model.jobPlace, size).topLeft();
        const double wide = m_jobPanel->boundingRect().width();
        at.setX(std::max(0.0, std::min(at.x(), size.width() - wide - 2)));
        m_jobPanel->setPos(at);
    }
    if (m_notes1)
        m_notes1->setPos(percentRect(m_model.notes1Place, size).topLeft());
    if (m_notes2)
        m_notes2->setPos(percentRect(m_model.notes2Place, size).topLeft());
    // The axes and the series take the new plot area together now: left to the posted layout
    // request, the window could paint the curves over the plot area of the size before.
    if (QGraphicsLayout* layout = graph->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void ChartView::settleLayout()
{
    // The chart lays out its series and axes on a posted layout request; a picture taken before
    // it would show the curves over the old plot area.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    if (QGraphicsLayout* layout = chart()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    QCoreApplication::processEvents();
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    placeComponents();
}

QPointF ChartView::inChart(const QPointF& viewPoint) const
{
    return chart()->mapFromScene(mapToScene(viewPoint.toPoint()));
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    // The right button zooms back out.
    if (event->button() == Qt::RightButton) {
        chart()->zoomReset();
        roundTicksAfterZoom(true);
        event->accept();
        return;
    }
    // The left button in the plot area starts a zoom box.
    if (event->button() == Qt::LeftButton &&
        chart()->plotArea().contains(inChart(event->position()))) {
        if (!m_zoomBox)
            m_zoomBox = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_zoomFrom = event->position().toPoint();
        m_zoomBox->setGeometry(QRect(m_zoomFrom, QSize()));
        m_zoomBox->show();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_zoomBox && m_zoomBox->isVisible()) {
        m_zoomBox->setGeometry(QRect(m_zoomFrom, event->position().toPoint()).normalized());
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && m_zoomBox && m_zoomBox->isVisible()) {
        m_zoomBox->hide();
        // A box of a few pixels is a click, not a zoom; the box is kept to the plot area.
        const QRectF box = QRectF(inChart(m_zoomFrom), inChart(event->position())).normalized() &
                           chart()->plotArea();
        if (box.width() >= 4 && box.height() >= 4) {
            chart()->zoomIn(box);
            roundTicksAfterZoom(false);
        }
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ChartView::wheelEvent(QWheelEvent* event)
{
    const QRectF area = chart()->plotArea();
    const QPointF at = inChart(event->position());
    const int notches = event->angleDelta().y();
    if (notches == 0 || !area.contains(at)) {
        QChartView::wheelEvent(event);
        return;
    }
    // Forward zooms in; the point under the pointer stays where it is.
    const double factor = std::pow(WheelZoomStep, notches / 120.0);
    chart()->zoomIn(QRectF(at.x() - (at.x() - area.left()) / factor,
                           at.y() - (at.y() - area.top()) / factor, area.width() / factor,
                           area.height() / factor));
    roundTicksAfterZoom(false);
    event->accept();
}

void ChartView::roundTicksAfterZoom(bool zoomedOut)
{
    for (QAbstractAxis* a : chart()->axes()) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        if (!axis)
            continue;
        if (zoomedOut && axis->property(NiceTicksProperty).toBool()) {
            axis->setTickType(QValueAxis::TicksFixed);
            continue;
        }
        const AxisTicks ticks = roundTicks(axis->min(), axis->max());
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(ticks.first);
        axis->setTickInterval(ticks.step);
    }
}

QPointF ChartView::pointPosition(int curve, int point)
{
    settleLayout();
    const QList<QAbstractSeries*> series = chart()->series();
    if (curve < 0 || curve >= series.size())
        return {};
    auto* xy = qobject_cast<QXYSeries*>(series[curve]);
    if (!xy || point < 0 || point >= xy->count())
        return {};
    const QPointF scene = chart()->mapToScene(chart()->mapToPosition(xy->at(point), xy));
    return mapFromScene(scene);
}

bool ChartView::savePicture(const QString& path)
{
    placeComponents();
    settleLayout();
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        // Drawn in memory, then written over the file whole: a link at its name, or other
        // names of the file, keep what they stand for.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(viewport()->size());
        generator.setViewBox(QRect(QPoint(0, 0), viewport()->size()));
        generator.setTitle(QString::fromStdString(m_model.title));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        render(&painter);
        return painter.end() &&
               tav::writeFileAtomic(path.toStdString(),
                                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return viewport()->grab().save(&buffer, "PNG") &&
           tav::writeFileAtomic(path.toStdString(),
                                std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void ChartView::printChart(QPrinter& printer)
{
    placeComponents();
    settleLayout();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    render(&painter);
    painter.end();
}

} // namespace tav::plots::gui
